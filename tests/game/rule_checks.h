// Shared by the rule tests: figures as the rules quote them, and table rows
// that name GameState fields with expected values, compared bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "tests/support/case_name.h"
#include "tests/support/float_bits.h"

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
