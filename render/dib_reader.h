// The game's own reader of Windows bitmap (BMP/DIB) files: bytes in, a decoded
// RgbImage out. No GL here; the textures are built from its result elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A decoded picture: 3 x width x height bytes of red, green, blue, the bottom
// row first (OpenGL's row order), each row exactly 3 x width bytes.
struct RgbImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// Why a picture could not be decoded; each has its own message box text.
enum class DibError {
    None,
    UnknownFormat,    // a bitmap header of neither 12 nor 40 bytes
    ConversionError,  // anything the pixels cannot be made from, a short file among them
    OutOfMemory,      // a picture beyond the size limits, or an allocation that failed
};

// Pictures larger than this are refused as out of memory rather than allocated:
// no texture of the game comes near, and a lying header cannot ask for gigabytes.
inline constexpr std::int64_t kDibMaxSide = 16384;
inline constexpr std::int64_t kDibMaxPixels = std::int64_t{1} << 26;

// Decodes a whole file held in memory. Reads nothing outside [bytes, bytes + size).
// Shows no box: none, with `error` set, on failure.
std::unique_ptr<RgbImage> DecodeDib(const std::uint8_t* bytes, std::size_t size, DibError& error);

// Reads and decodes the file; on any failure shows its box (caption "Error")
// and gives none.
std::unique_ptr<RgbImage> ReadDibFile(const char* fileName);
