// Encodes a picture as a 24-bit uncompressed Windows bitmap (file header + 40-byte info header).
#include "tools/bmp_writer.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

}  // namespace

Bytes EncodeBmp(const Image& image) {
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(image.width) * 3u + 3u) & ~3u;
    const std::uint32_t pixelBytes = rowSize * static_cast<std::uint32_t>(image.height);
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;

    Bytes out;
    out.reserve(pixelOffset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    AppendU32(out, pixelOffset + pixelBytes);
    AppendU32(out, 0);  // two reserved 16-bit fields
    AppendU32(out, pixelOffset);

    AppendU32(out, kInfoHeaderSize);
    AppendU32(out, static_cast<std::uint32_t>(image.width));
    AppendU32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up rows
    AppendU16(out, 1);                                         // planes
    AppendU16(out, 24);                                        // bits per pixel
    AppendU32(out, 0);                                         // no compression
    AppendU32(out, pixelBytes);
    AppendU32(out, kPixelsPerMetre);
    AppendU32(out, kPixelsPerMetre);
    AppendU32(out, 0);  // colours used: no table
    AppendU32(out, 0);  // important colours: all

    for (int row = image.height - 1; row >= 0; --row) {
        const std::uint8_t* p =
            image.bytes.data() + static_cast<std::size_t>(row) * image.width * 3;
        for (int x = 0; x < image.width; ++x, p += 3) {
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.width) * 3u; pad < rowSize;
             ++pad) {
            out.push_back(0);
        }
    }
    return out;
}
