// Little-endian field writers for the generator's binary formats (BMP, WAV).
#pragma once

#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

void AppendU16(Bytes& out, std::uint16_t value);
void AppendU32(Bytes& out, std::uint32_t value);
void AppendTag(Bytes& out, const char (&tag)[5]);
