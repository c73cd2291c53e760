// One line of text holding every number and flag of GameState, for traces.
#pragma once

#include <cstdint>
#include <string>

// " name=value" for each field but keyDown, quadric and textures, in the
// record's order: floats as %.9g (enough to read back the exact value),
// flags as 0 or 1.
std::string FormatStateFields();

// A 64-bit FNV-1a hash of the same fields: each name with its terminating
// zero, then the value (a float's four bytes of bits, least significant
// first; a flag as one byte, 0 or 1). The same on every system.
std::uint64_t StateHash();
