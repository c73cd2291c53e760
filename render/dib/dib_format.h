// Inside the DIB reader: what the headers say about a file's pixels, and the
// bounds-checked little-endian reads every stage makes. Not for other callers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/dib/dib_reader.h"

enum DibCompression : std::uint32_t {
    kDibRgb = 0,
    kDibRle8 = 1,
    kDibRle4 = 2,
    kDibBitfields = 3,
};

// One colour channel of a 16- or 32-bit pixel: where its bits lie.
struct DibChannel {
    std::uint32_t mask = 0;
    int shift = 0;  // of the mask's lowest bit
    int bits = 0;   // the mask's width
};

struct DibLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // always positive; `topDown` gives the order of the rows
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = kDibRgb;
    std::vector<std::array<std::uint8_t, 3>> palette;  // red, green, blue
    std::array<DibChannel, 3> channels{};              // red, green, blue
    std::size_t pixelOffset = 0;                       // from the first byte
    std::int64_t rowBytes = 0;                         // of an uncompressed row, padding included
};

// The file's bytes; every read checks that it lies wholly inside them.
struct DibBytes {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    bool Holds(std::uint64_t at, std::uint64_t count) const {
        return at <= size && count <= size - at;
    }
    std::uint32_t U16(std::size_t at) const {
        return static_cast<std::uint32_t>(data[at] | data[at + 1] << 8);
    }
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(data[at]) |
               static_cast<std::uint32_t>(data[at + 1]) << 8 |
               static_cast<std::uint32_t>(data[at + 2]) << 16 |
               static_cast<std::uint32_t>(data[at + 3]) << 24;
    }
};

// Reads the file header (if any), the bitmap header, the masks and the colour
// table, and checks that an uncompressed picture's rows are all in the file.
DibError ParseDibHeaders(const DibBytes& bytes, DibLayout& layout);

// Each fills `image.pixels` (already sized, zeroed) from the pixel data.
DibError ConvertUncompressedPixels(const DibBytes& bytes, const DibLayout& layout, RgbImage& image);
DibError ConvertRunLengthPixels(const DibBytes& bytes, const DibLayout& layout, RgbImage& image);
