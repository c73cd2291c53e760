// Little-endian field writers for the generator's binary formats (BMP, WAV).
#include "tools/byte_writer.h"

void AppendU16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendU32(Bytes& out, std::uint32_t value) {
    AppendU16(out, static_cast<std::uint16_t>(value & 0xFFFFu));
    AppendU16(out, static_cast<std::uint16_t>(value >> 16));
}

void AppendTag(Bytes& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}
