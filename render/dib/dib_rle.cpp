// The DIB reader's run-length pixels (8 and 4 bits): runs of one index, literal
// stretches, end of line, end of picture and jumps. Pixels the data never sets
// stay black; runs past the right edge are cut off there.
#include "render/dib/dib_format.h"

namespace {

struct RunCursor {
    const DibLayout& layout;
    RgbImage& image;
    std::int64_t x = 0;
    std::int64_t y = 0;  // rows counted from the bottom

    // False for an index beyond the colour table.
    bool Put(std::uint32_t index) {
        if (index >= layout.palette.size()) {
            return false;
        }
        if (x < layout.width && y < layout.height) {
            const auto& colour = layout.palette[index];
            std::uint8_t* out = image.pixels.data() + (y * layout.width + x) * 3;
            out[0] = colour[0];
            out[1] = colour[1];
            out[2] = colour[2];
        }
        ++x;
        return true;
    }
};

// The i-th index of a run or stretch: 4-bit data holds two, the high nibble first.
std::uint32_t IndexAt(const std::uint8_t* data, std::uint32_t i, bool fourBit) {
    if (!fourBit) {
        return data[i];
    }
    return (data[i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0xFu;
}

}  // namespace

DibError ConvertRunLengthPixels(const DibBytes& bytes, const DibLayout& layout, RgbImage& image) {
    const bool fourBit = layout.compression == kDibRle4;
    RunCursor cursor{layout, image};
    std::size_t at = layout.pixelOffset;
    // Data may stop once every row is done; before that it must say where the picture ends.
    while (cursor.y < layout.height) {
        if (!bytes.Holds(at, 2)) {
            return DibError::ConversionError;
        }
        const std::uint32_t count = bytes.data[at];
        const std::uint32_t value = bytes.data[at + 1];
        at += 2;
        if (count > 0) {
            const std::uint8_t runByte = static_cast<std::uint8_t>(value);
            for (std::uint32_t i = 0; i < count; ++i) {
                // A 4-bit run alternates the two indexes of its byte.
                if (!cursor.Put(IndexAt(&runByte, fourBit ? i % 2 : 0, fourBit))) {
                    return DibError::ConversionError;
                }
            }
            continue;
        }
        switch (value) {
            case 0:  // end of line
                cursor.x = 0;
                ++cursor.y;
                break;
            case 1:  // end of picture
                return DibError::None;
            case 2:  // jump right and up
                if (!bytes.Holds(at, 2)) {
                    return DibError::ConversionError;
                }
                cursor.x += bytes.data[at];
                cursor.y += bytes.data[at + 1];
                at += 2;
                break;
            default: {  // a literal stretch of `value` indexes, padded to a 16-bit boundary
                const std::size_t dataBytes = fourBit ? (value + 1) / 2 : value;
                const std::size_t paddedBytes = (dataBytes + 1) / 2 * 2;
                if (!bytes.Holds(at, paddedBytes)) {
                    return DibError::ConversionError;
                }
                for (std::uint32_t i = 0; i < value; ++i) {
                    if (!cursor.Put(IndexAt(bytes.data + at, i, fourBit))) {
                        return DibError::ConversionError;
                    }
                }
                at += paddedBytes;
                break;
            }
        }
    }
    return DibError::None;
}
