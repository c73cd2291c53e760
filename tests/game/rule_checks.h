// Shared by the rule tests: floats compared bit for bit, figures as the rules
// quote them, and table rows that name GameState fields with expected values.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game_state.h"

inline std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Equal bit patterns, so -0 and +0 differ and no tolerance hides a rounding.
inline ::testing::AssertionResult SameFloat(float actual, float expected) {
    if (Bits(actual) == Bits(expected)) {
        return ::testing::AssertionSuccess();
    }
    char text[128];
    std::snprintf(text, sizeof text, "%.9g (0x%08x), expected %.9g (0x%08x)",
                  static_cast<double>(actual), Bits(actual), static_cast<double>(expected),
                  Bits(expected));
    return ::testing::AssertionFailure() << text;
}

// A value to `digits` significant digits with trailing zeros kept ("0.004303480").
inline std::string Figure(float value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%#.*g", digits, static_cast<double>(value));
    return text;
}

// Expected values worked the way the rules work them: Single(0.04f) is a constant held
// in single precision (the float nearest the decimal, widened), a bare double literal
// one held in double, and Round stores a double chain into a float once.
constexpr double Single(float value) {
    return value;
}

inline float Round(double value) {
    return static_cast<float>(value);
}

struct FieldValue {
    const char* name;
    float GameState::*field;
    float value;
};

// {"ballX", &GameState::ballX, value}
#define FIELD(name, value)             \
    FieldValue {                       \
#name, &GameState::name, value \
    }

inline void ExpectFields(const GameState& state, const std::vector<FieldValue>& fields) {
    for (const FieldValue& f : fields) {
        EXPECT_TRUE(SameFloat(state.*f.field, f.value)) << f.name;
    }
}

// Names each row of a table test after its `name`.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};
