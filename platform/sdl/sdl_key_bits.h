// The bits of a key message's lParam on the SDL backend: the repeat count in
// bits 0-15, the SDL scancode in bits 16-24, and flags as the desktop's key
// messages carry them.
#pragma once

#include <cstdint>

inline constexpr int kKeyScancodeShift = 16;
inline constexpr std::intptr_t kKeyScancodeMask = 0x1FF;
inline constexpr std::intptr_t kKeyAltHeldFlag = std::intptr_t{1} << 29;
inline constexpr std::intptr_t kKeyWasDownFlag = std::intptr_t{1} << 30;
inline constexpr std::intptr_t kKeyReleasedFlag = std::intptr_t{1} << 31;
