// Builds BMP files byte by byte for the tests (and for seed files): either
// header kind or any other header size, every bit count, colour tables,
// bit-field masks, run-length data and top-down rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

enum FixtureCompression : std::uint32_t {
    kUncompressed = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,
};

inline constexpr std::uint32_t kInfoHeader = 40;
inline constexpr std::uint32_t kCoreHeader = 12;

struct DibFixture {
    bool fileHeader = true;                  // the 14-byte "BM" header, or a bare DIB
    std::uint32_t headerSize = kInfoHeader;  // other sizes: an information header zero-filled to it
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows stored top-down
    std::uint16_t bitCount = 24;
    std::uint32_t compression = kUncompressed;
    std::uint32_t usedColours = 0;
    std::vector<std::uint32_t> palette{};  // 0xRRGGBB, written as the header kind stores it
    std::array<std::uint32_t, 3> masks{};  // red, green, blue; written for kBitfields
    // One value a pixel, rows in the file's order: a palette index, 0xRRGGBB at
    // 24 bits, the stored word at 16 and 32 bits. Run-length files get runs.
    std::vector<std::uint32_t> pixels{};
    std::vector<std::uint8_t> pixelBytes{};  // if not empty, the pixel data as written
};

std::vector<std::uint8_t> BuildDib(const DibFixture& fixture);

// Overwrites a little-endian field of a built file.
void PutU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
