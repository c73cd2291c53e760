// Floats compared bit for bit, so -0 and +0 differ and no tolerance hides a
// rounding.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>

inline std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Equal bit patterns; a failure prints both values and their bits.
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
