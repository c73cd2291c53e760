// The bits of a key message's lParam on the SDL backend besides the flags
// every desktop's carry (platform.h): the repeat count in bits 0-15 and the
// SDL scancode in bits 16-24.
#pragma once

#include <cstdint>

inline constexpr int kKeyScancodeShift = 16;
inline constexpr std::intptr_t kKeyScancodeMask = 0x1FF;
