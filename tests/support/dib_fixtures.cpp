// Writes BMP files byte by byte: headers, table, masks, then rows padded to
// four bytes, or run-length data of one run per stretch of equal pixels.
#include "tests/support/dib_fixtures.h"

namespace {

// Low byte first, as BMP stores its fields. Bits above the lowest 16 are dropped, so 0x12345678
// gives 78 56.
void Append16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Append16(out, value & 0xFFFF);
    Append16(out, value >> 16);
}

// Writes one uncompressed row. Below 8 bits `bitCount` has to divide 8, and each pixel value has
// to fit in it, since values are not masked before they are packed.
void AppendRow(std::vector<std::uint8_t>& out, const std::uint32_t* row, std::size_t width,
               int bitCount) {
    const std::size_t start = out.size();
    if (bitCount < 8) {
        const int perByte = 8 / bitCount;
        for (std::size_t x = 0; x < width; x += perByte) {
            std::uint32_t packed = 0;
            for (int k = 0; k < perByte; ++k) {
                // Positions past the end of the row fill up the last byte with zero bits.
                const std::uint32_t value = x + k < width ? row[x + k] : 0;
                // At 4 bits, pixels 3 and 10 are shifted by 4 and 0 and give 0x3A.
                packed |= value << (8 - bitCount * (k + 1));  // the leftmost pixel highest
            }
            out.push_back(static_cast<std::uint8_t>(packed));
        }
    }
    for (std::size_t x = 0; x < width && bitCount >= 8; ++x) {
        switch (bitCount) {
            case 8:
                out.push_back(static_cast<std::uint8_t>(row[x]));
                break;
            case 16:
                Append16(out, row[x]);
                break;
            case 24:
                // 0xRRGGBB goes out lowest byte first, which is the blue, green, red order of the
                // file.
                out.push_back(static_cast<std::uint8_t>(row[x]));
                out.push_back(static_cast<std::uint8_t>(row[x] >> 8));
                out.push_back(static_cast<std::uint8_t>(row[x] >> 16));
                break;
            default:
                Append32(out, row[x]);
                break;
        }
    }
    // Counted from the start of this row, not of the buffer: three 24-bit pixels take 9 bytes and
    // get 3 zeros.
    while ((out.size() - start) % 4 != 0) {
        out.push_back(0);
    }
}

void AppendRunLengthRow(std::vector<std::uint8_t>& out, const std::uint32_t* row, std::size_t width,
                        bool fourBit) {
    std::size_t x = 0;
    while (x < width) {
        std::size_t run = 1;
        // The length has to fit in one byte, so 300 equal pixels become runs of 255 and 45.
        while (x + run < width && run < 255 && row[x + run] == row[x]) {
            ++run;
        }
        out.push_back(static_cast<std::uint8_t>(run));
        // A 4-bit run alternates between the two halves of this byte, so both hold the same index:
        // 5 gives 0x55.
        out.push_back(static_cast<std::uint8_t>(fourBit ? row[x] << 4 | row[x] : row[x]));
        x += run;
    }
}

std::vector<std::uint8_t> PixelData(const DibFixture& f) {
    if (!f.pixelBytes.empty()) {
        return f.pixelBytes;
    }
    std::vector<std::uint8_t> out;
    // A negative width would turn into a huge unsigned number; as 0 it gives no rows and also
    // avoids the division by zero below.
    const std::size_t width = f.width > 0 ? static_cast<std::size_t>(f.width) : 0;
    // Taken from the pixels and not from `height`, so a fixture can state a height its data does
    // not match. Values left over after the last full row are not written.
    const std::size_t rows = width == 0 ? 0 : f.pixels.size() / width;
    const bool runLength = f.compression == kRle8 || f.compression == kRle4;
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint32_t* row = f.pixels.data() + y * width;
        if (runLength) {
            AppendRunLengthRow(out, row, width, f.compression == kRle4);
            // 0 0 ends a line and 0 1 ends the bitmap, so the last row gets the second pair in
            // place of the first.
            out.insert(out.end(), {0, static_cast<std::uint8_t>(y + 1 < rows ? 0 : 1)});
        } else {
            AppendRow(out, row, width, f.bitCount);
        }
    }
    return out;
}

}  // namespace

// Builds header and colour table in one buffer and the pixel data in another, because the sizes of
// both are needed for fields that come before them in the file. Fields are written as the fixture
// gives them, without checking that they agree, so broken files can be built too.
std::vector<std::uint8_t> BuildDib(const DibFixture& f) {
    std::vector<std::uint8_t> header;
    Append32(header, f.headerSize);
    const bool core = f.headerSize == kCoreHeader;
    const std::vector<std::uint8_t> pixels = PixelData(f);
    if (core) {
        Append16(header, static_cast<std::uint32_t>(f.width));
        Append16(header, static_cast<std::uint32_t>(f.height));
        Append16(header, 1);
        Append16(header, f.bitCount);
    } else {
        Append32(header, static_cast<std::uint32_t>(f.width));
        Append32(header, static_cast<std::uint32_t>(f.height));
        Append16(header, 1);
        Append16(header, f.bitCount);
        Append32(header, f.compression);
        Append32(header, static_cast<std::uint32_t>(pixels.size()));
        Append32(header, 2835);  // 72 dots an inch, both ways
        Append32(header, 2835);
        Append32(header, f.usedColours);
        Append32(header, 0);
        // Adds zeros up to the stated size: 124 gets 84 of them after the 40 bytes of fields. A
        // stated size below 40 still leaves all 40 bytes in place, so the fields are not cut.
        header.resize(f.headerSize < 40 ? 40 : f.headerSize, 0);
        if (f.compression == kBitfields) {
            for (std::uint32_t mask : f.masks) {
                Append32(header, mask);
            }
        }
    }
    for (std::uint32_t colour : f.palette) {
        header.push_back(static_cast<std::uint8_t>(colour));
        header.push_back(static_cast<std::uint8_t>(colour >> 8));
        header.push_back(static_cast<std::uint8_t>(colour >> 16));
        // The 12-byte header kind has three bytes a colour; the others have a fourth, written as
        // zero.
        if (!core) {
            header.push_back(0);
        }
    }

    std::vector<std::uint8_t> file;
    if (f.fileHeader) {
        // The pixels follow the 14-byte file header, the information header, the masks and the
        // table: with 40 bytes of header and two colours that is 14 + 40 + 8 = 62.
        const std::uint32_t offset = static_cast<std::uint32_t>(14 + header.size());
        file = {'B', 'M'};
        Append32(file, static_cast<std::uint32_t>(offset + pixels.size()));
        Append32(file, 0);  // two reserved words
        Append32(file, offset);
    }
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// at() throws std::out_of_range for a field beyond the end instead of writing outside the buffer.
void PutU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    bytes.at(at) = static_cast<std::uint8_t>(value);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    PutU16(bytes, at, value & 0xFFFF);
    PutU16(bytes, at + 2, value >> 16);
}
