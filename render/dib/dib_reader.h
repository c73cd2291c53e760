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

// Pictures larger than this are refused as out of memory rather than allocated,
// whatever the file's size: a run-length file of 60 bytes can claim any size.
// Any picture of up to 4096 x 4096 pixels loads, and any side up to 8192 within
// that area (8192 x 2048); the game's textures are 256 x 256. At the limit a
// picture costs 48 MB decoded, and seven of them, with their mipmapped
// textures, keep the game under a gigabyte.
inline constexpr std::int64_t kDibMaxSide = 8192;
inline constexpr std::int64_t kDibMaxPixels = std::int64_t{4096} * 4096;
// A file larger than this is not read at all: at the limits above a picture's
// pixels take at most 64 MB (32 bits a pixel), its headers and colour table
// about 1 kB; the last megabyte leaves room for any gap before the pixels.
inline constexpr std::size_t kDibMaxFileBytes = std::size_t{65} << 20;

// Decodes a whole file held in memory. Reads nothing outside [bytes, bytes + size).
// Shows no box: none, with `error` set, on failure.
std::unique_ptr<RgbImage> DecodeDib(const std::uint8_t* bytes, std::size_t size, DibError& error);

// Reads and decodes the file; on any failure shows its box (caption "Error")
// and gives none.
std::unique_ptr<RgbImage> ReadDibFile(const char* fileName);
