// The DIB reader's uncompressed pixels: 1, 4 and 8 bits through the colour
// table, 16 and 32 bits through their channel masks, 24 bits as stored; every
// row turned from blue-green-red into packed red-green-blue, bottom row first.
#include "render/dib/dib_format.h"

namespace {

// Widens a channel of `bits` bits to 8 by repeating its bits, so that the
// largest value becomes 255; a wider channel keeps its top 8 bits.
std::uint8_t WidenChannel(std::uint32_t value, int bits) {
    if (bits == 0) {
        return 0;
    }
    if (bits >= 8) {
        return static_cast<std::uint8_t>(value >> (bits - 8));
    }
    std::uint32_t repeated = 0;
    int filled = 0;
    while (filled < 8) {
        repeated = repeated << bits | value;
        filled += bits;
    }
    return static_cast<std::uint8_t>(repeated >> (filled - 8));
}

void PutMasked(std::uint32_t pixel, const DibLayout& layout, std::uint8_t* out) {
    for (std::size_t c = 0; c < 3; ++c) {
        const DibChannel& channel = layout.channels[c];
        out[c] = WidenChannel((pixel & channel.mask) >> channel.shift, channel.bits);
    }
}

std::uint32_t PaletteIndex(const std::uint8_t* row, std::int64_t x, int bitCount) {
    switch (bitCount) {
        case 1:
            return (row[x / 8] >> (7 - x % 8)) & 1u;
        case 4:
            return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xFu;
        default:
            return row[x];
    }
}

}  // namespace

DibError ConvertUncompressedPixels(const DibBytes& bytes, const DibLayout& layout,
                                   RgbImage& image) {
    const std::int64_t width = layout.width;
    for (std::int64_t y = 0; y < layout.height; ++y) {
        const std::uint8_t* row = bytes.data + layout.pixelOffset + y * layout.rowBytes;
        const std::int64_t outRow = layout.topDown ? layout.height - 1 - y : y;
        std::uint8_t* out = image.pixels.data() + outRow * width * 3;
        if (layout.bitCount == 24) {
            // The textures' own format, in a loop of its own: a row is only
            // its bytes with blue and red swapped.
            for (std::int64_t x = 0; x < width * 3; x += 3) {
                out[x] = row[x + 2];
                out[x + 1] = row[x + 1];
                out[x + 2] = row[x];
            }
            continue;
        }
        for (std::int64_t x = 0; x < width; ++x, out += 3) {
            switch (layout.bitCount) {
                case 16:
                    PutMasked(static_cast<std::uint32_t>(row[x * 2] | row[x * 2 + 1] << 8), layout,
                              out);
                    break;
                case 32:
                    PutMasked(DibBytes{row + x * 4, 4}.U32(0), layout, out);
                    break;
                default: {
                    const std::uint32_t index = PaletteIndex(row, x, layout.bitCount);
                    if (index >= layout.palette.size()) {
                        return DibError::ConversionError;
                    }
                    const auto& colour = layout.palette[index];
                    out[0] = colour[0];
                    out[1] = colour[1];
                    out[2] = colour[2];
                    break;
                }
            }
        }
    }
    return DibError::None;
}
