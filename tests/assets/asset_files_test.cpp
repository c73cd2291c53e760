// The data folder's textures and clips, read back the way the game reads them: by paths
// relative to the working directory, the clips through SDL's WAV loader.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data_files.h"
#include "platform/scripted/scripted.h"
#include "render/dib/dib_reader.h"
#include "tests/support/run_game.h"

namespace {

// A file that can't be opened gives an empty vector, which the caller's size check then reports.
// The stream iterators copy raw bytes and skip no whitespace.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Lowest byte first: 36 00 00 00 in hex gives 54. The top byte is widened to unsigned before
    // the shift, since 0x80 or more moved up by 24 doesn't fit a signed int. The caller must make
    // sure that at + 3 is inside the vector.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// A test name from a file name: "texture/wood2_red.bmp" gives "wood2_red".
std::string FileStem(const std::string& file) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is kept.
    const std::string name = file.substr(file.rfind('/') + 1);
    // The dot and the folder have to go because gtest allows only letters, digits and underscores
    // in these names.
    return name.substr(0, name.find('.'));
}

bool PowerOfTwo(std::uint32_t v) {
    // v & (v - 1) clears the lowest set bit: 64 & 63 is 0, while 96 & 95 leaves 64. Zero needs its
    // own test, as it would pass the second one.
    return v != 0 && (v & (v - 1)) == 0;
}

class TextureFile : public testing::TestWithParam<const char*> {};

TEST_P(TextureFile, IsAnUncompressed24BitBitmapWithPowerOfTwoSides) {
    const std::string path = GetParam();
    std::vector<std::uint8_t> b = ReadAll(path);
    // The two headers take 14 + 40 bytes. The test stops here on a shorter file because the field
    // reads below don't check their range.
    ASSERT_GE(b.size(), 54u) << path;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 2), b.size()) << "file size field";
    EXPECT_EQ(U32(b, 10), 54u) << "pixel offset";
    EXPECT_EQ(U32(b, 14), 40u) << "information header";
    const std::uint32_t width = U32(b, 18);
    const std::uint32_t height = U32(b, 22);  // positive: rows bottom up
    EXPECT_TRUE(PowerOfTwo(width)) << width;
    // The field is read as unsigned, so a top-down picture fails here: a height of -64 reads as
    // 4294967232.
    EXPECT_TRUE(PowerOfTwo(height)) << height;
    // It also means that bitmap rows carry no padding, which the size check below relies on: 64
    // pixels take 192 bytes, while 2 pixels would take 6 and be padded to 8.
    EXPECT_EQ(width % 4, 0u) << "the game uploads packed rows with an alignment of 4";
    EXPECT_EQ(U16(b, 26), 1u) << "planes";
    EXPECT_EQ(U16(b, 28), 24u) << "bits per pixel";
    EXPECT_EQ(U32(b, 30), 0u) << "compression";
    EXPECT_EQ(U32(b, 46), 0u) << "colour table";
    ASSERT_EQ(b.size(), 54u + static_cast<std::size_t>(width) * 3u * height);

    // Painted, not flat: the brightness must vary across the picture.
    double sum = 0.0;
    double squares = 0.0;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 54; i < b.size(); i += 3) {
        // Bitmap pixels are stored blue, green, red, so the weights run in that order.
        double luma = 0.114 * b[i] + 0.587 * b[i + 1] + 0.299 * b[i + 2];
        sum += luma;
        squares += luma * luma;
    }
    const double mean = sum / static_cast<double>(pixels);
    // The standard deviation, as the root of the mean square less the squared mean. A flat picture
    // gives 0; one half at 100 and half at 120 gives the root of 12200 - 12100, which is 10, and
    // passes.
    EXPECT_GT(std::sqrt(squares / static_cast<double>(pixels) - mean * mean), 8.0);

    // The game's own reader takes it without a box, the colours turned to RGB.
    ASSERT_TRUE(ResetScriptedLog());
    const std::unique_ptr<RgbImage> image = ReadDibFile(path.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(ScriptedLog().empty());
    EXPECT_EQ(image->width, static_cast<std::int32_t>(width));
    EXPECT_EQ(image->height, static_cast<std::int32_t>(height));
    ASSERT_EQ(image->pixels.size(), pixels * 3);
    // The same index is used on both sides, so the reader must keep the rows in file order and
    // swap only red and blue. ASSERT stops at the first wrong pixel instead of reporting
    // thousands.
    for (std::size_t i = 0; i < pixels * 3; i += 3) {
        ASSERT_EQ(image->pixels[i], b[54 + i + 2]) << "pixel " << i / 3;
        ASSERT_EQ(image->pixels[i + 1], b[54 + i + 1]) << "pixel " << i / 3;
        ASSERT_EQ(image->pixels[i + 2], b[54 + i]) << "pixel " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Textures, TextureFile, testing::ValuesIn(kTextureFiles),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return FileStem(param.param);
                         });

struct ClipCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.file;
}

class ClipFile : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipFile, LoadsAsSixteenBitMonoThatStartsAndEndsInSilence) {
    const ClipCase& c = GetParam();
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(c.file, &spec, &buffer, &length), nullptr) << SDL_GetError();
    // The length is in bytes, and a sample takes two.
    std::vector<std::int16_t> samples(length / 2);
    SDL_memcpy(samples.data(), buffer, samples.size() * 2);
    // The samples are copied out first so that SDL's buffer can be released here, before a later
    // ASSERT could leave the test early.
    SDL_FreeWAV(buffer);

    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.freq, 44100);
    // Samples equal time steps only for one channel at 44100 Hz, as expected above; 4410 of them
    // last 0.1 seconds.
    const double seconds = static_cast<double>(samples.size()) / 44100.0;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);

    int peak = 0;
    for (std::int16_t s : samples) {
        // Widened to int first, because the size of -32768 doesn't fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 32767 / 10) << "audible";
    EXPECT_LT(peak, 32767 * 7 / 10) << "well below clipping";
    // No click: a knock may rise fast, but from zero over a ramp; every clip has died away
    // through its last millisecond.
    constexpr std::size_t kRamp = 4;
    // 44100 / 1000, rounded down.
    constexpr std::size_t kMillisecond = 44;
    // The loops below index from both ends without checks, and size() - 1 - i would wrap round on
    // a shorter clip.
    ASSERT_GT(samples.size(), kMillisecond);
    for (std::size_t i = 0; i < kRamp; ++i) {
        EXPECT_LE(std::abs(samples[i]), 32767 / 20) << "sample " << i;
    }
    for (std::size_t i = 0; i < kMillisecond; ++i) {
        // Integer division makes the limit 327, against 1638 for the opening ramp; the walk goes
        // backwards from the last sample.
        EXPECT_LE(std::abs(samples[samples.size() - 1 - i]), 32767 / 100) << "from the end " << i;
    }
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
}

// Both ends of each range are allowed. The two point clips must last much longer than the knocks
// and the menu click.
INSTANTIATE_TEST_SUITE_P(
    Clips, ClipFile,
    testing::Values(
        ClipCase{.file = ClipFileName(Clip::Return), .minSeconds = 0.03, .maxSeconds = 0.19},
        ClipCase{.file = ClipFileName(Clip::Wall), .minSeconds = 0.03, .maxSeconds = 0.19},
        ClipCase{.file = ClipFileName(Clip::MenuMove), .minSeconds = 0.01, .maxSeconds = 0.1},
        ClipCase{.file = ClipFileName(Clip::PointWon), .minSeconds = 0.7, .maxSeconds = 1.5},
        ClipCase{.file = ClipFileName(Clip::PointLost), .minSeconds = 0.7, .maxSeconds = 1.5}),
    [](const testing::TestParamInfo<ClipCase>& param) { return FileStem(param.param.file); });

}  // namespace
