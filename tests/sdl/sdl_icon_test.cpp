// The window icon's decoding: the game's own PNG as the window gets it, and
// the damaged or outsized files that leave the window without one.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_identity.h"
#include "tests/support/case_name.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every pixel different: red and green count along x and y, blue and alpha mix both.
Bytes Pixels(std::uint32_t width, std::uint32_t height) {
    Bytes rgba;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            rgba.push_back(static_cast<std::uint8_t>(x));
            rgba.push_back(static_cast<std::uint8_t>(y));
            rgba.push_back(static_cast<std::uint8_t>(x * 7 + y * 3));
            rgba.push_back(static_cast<std::uint8_t>(255 - x - y));
        }
    }
    return rgba;
}

Bytes Png(std::uint32_t width, std::uint32_t height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    const Bytes rgba = Pixels(width, height);
    png_alloc_size_t size = 0;
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr), 0);
    Bytes png(size);
    EXPECT_NE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr), 0);
    png.resize(size);
    return png;
}

// The picture as the window gets it, row by row, without the surface's padding.
Bytes Decoded(const Bytes& png, int& width, int& height) {
    SDL_Surface* icon = DecodeIcon(png.data(), png.size());
    if (icon == nullptr) {
        width = height = 0;
        return {};
    }
    width = icon->w;
    height = icon->h;
    EXPECT_EQ(icon->format->format, SDL_PIXELFORMAT_RGBA32);
    Bytes rgba;
    for (int y = 0; y < icon->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(icon->pixels) + y * icon->pitch;
        rgba.insert(rgba.end(), row, row + 4 * icon->w);
    }
    SDL_FreeSurface(icon);
    return rgba;
}

TEST(IconTest, DecodesEveryPixel) {
    for (const std::uint32_t side : {1u, 3u, 48u, kMaxIconSide}) {
        int width = 0;
        int height = 0;
        const Bytes rgba = Decoded(Png(side, side), width, height);
        EXPECT_EQ(width, static_cast<int>(side));
        EXPECT_EQ(height, static_cast<int>(side));
        EXPECT_TRUE(rgba == Pixels(side, side)) << side << " x " << side;
    }
}

struct BadIcon {
    std::string name;
    Bytes bytes;
};

void PrintTo(const BadIcon& c, std::ostream* out) {
    *out << c.name;
}

Bytes Truncated(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// A byte of the compressed picture changed: its chunk's checksum no longer holds.
Bytes Damaged(Bytes bytes) {
    bytes[bytes.size() - 20] ^= 0x40;
    return bytes;
}

class BadIconTest : public testing::TestWithParam<BadIcon> {};

TEST_P(BadIconTest, GivesNoIcon) {
    const Bytes& bytes = GetParam().bytes;
    SDL_Surface* icon = DecodeIcon(bytes.empty() ? nullptr : bytes.data(), bytes.size());
    EXPECT_EQ(icon, nullptr);
    SDL_FreeSurface(icon);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadIconTest,
    testing::Values(BadIcon{.name = "Empty", .bytes = {}},
                    BadIcon{.name = "NotAPng", .bytes = Bytes(64, 'B')},
                    BadIcon{.name = "HeaderOnly", .bytes = Truncated(Png(64, 64), 33)},
                    BadIcon{.name = "CutShort", .bytes = Truncated(Png(64, 64), 200)},
                    BadIcon{.name = "Damaged", .bytes = Damaged(Png(64, 64))},
                    BadIcon{.name = "TooWide", .bytes = Png(kMaxIconSide + 1, 1)},
                    BadIcon{.name = "TooTall", .bytes = Png(1, kMaxIconSide + 1)}),
    CaseName{});

}  // namespace
