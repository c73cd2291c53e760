// The BMP reader on files built in the tests: every accepted format decoded to
// packed red-green-blue rows, bottom row first; every short, lying or unknown
// file refused with its box, with no read outside the file's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "render/dib/dib_reader.h"
#include "tests/support/box_log.h"
#include "tests/support/case_name.h"
#include "tests/support/data_folder.h"
#include "tests/support/dib_fixtures.h"
#include "tests/support/guarded_bytes.h"
#include "tests/support/run_game.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// 0xRRGGBB colours to the bytes of an RgbImage.
Bytes Rgb(const std::vector<std::uint32_t>& colours) {
    // Each colour gives three bytes, red first, and its top eight bits are dropped: 0x102030
    // becomes 10 20 30, and plain 0 becomes three black bytes. No row padding is added, so the
    // result can be compared directly with an image's pixels.
    Bytes bytes;
    for (std::uint32_t c : colours) {
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                      static_cast<std::uint8_t>(c)});
    }
    return bytes;
}

// The outcome of one decoding. The image is null when the bytes were refused, and then the error
// holds the reason.
struct Decoded {
    std::unique_ptr<RgbImage> image;
    DibError error = DibError::None;
};

// Decodes from an exactly sized heap copy (a sanitizer sees over-reads there)
// and from a guarded copy (a fault shows them without one); both must agree.
Decoded DecodeBoth(const Bytes& bytes) {
    Decoded heap;
    // An empty input still gets one allocated byte. Any other input gets exactly its own size, so
    // that a read one byte past the end already leaves the allocation.
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    heap.image = DecodeDib(copy.get(), bytes.size(), heap.error);

    // The guarded copy must outlive the second decoding, which reads through its data pointer.
    const GuardedBytes guarded(bytes);
    Decoded other;
    other.image = DecodeDib(guarded.data, bytes.size(), other.error);
    // These checks are EXPECT and not ASSERT because a fatal gtest assertion can only stand in a
    // function returning void. The null test before the pixel comparison is therefore what
    // prevents a null dereference when one decoding fails.
    EXPECT_EQ(heap.error, other.error);
    EXPECT_EQ(heap.image == nullptr, other.image == nullptr);
    if (heap.image != nullptr && other.image != nullptr) {
        EXPECT_EQ(heap.image->pixels, other.image->pixels);
    }
    // The heap copy is freed on return, so callers that look at the pixels depend on the image not
    // pointing into its input.
    return heap;
}

// The 2 x 2 picture: bottom row blue, green; top row red, white.
DibFixture TwoByTwo24() {
    DibFixture f;
    f.width = 2;
    f.height = 2;
    // Listed in stored order, bottom row first. Four different colours make a swapped row, column
    // or channel show.
    f.pixels = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    return f;
}

// Red and blue differ in each entry, so an exchange of the two channels cannot pass unseen. The
// tables and file images further down copy this vector while they are being initialised, so it
// must stay defined above them.
const std::vector<std::uint32_t> kPalette = {0x102030, 0xA0B0C0, 0xFF8000, 0x00FF7F};

// 3 x 2, so each 3-byte row is padded to 4.
DibFixture Paletted8() {
    DibFixture f;
    f.width = 3;
    f.height = 2;
    f.bitCount = 8;
    // Four entries make 3 the highest valid index. The refused cases rely on this when they store
    // a 4.
    f.usedColours = 4;
    f.palette = kPalette;
    f.pixels = {0, 1, 2, 3, 2, 1};
    return f;
}

// Works on its own copy of the fixture, so a table row can vary a shared picture in one expression
// without changing it for other rows.
DibFixture With(DibFixture f, const std::function<void(DibFixture&)>& change) {
    change(f);
    return f;
}

// A fixture and the image it must give. The width and height are those expected of the decoded
// image, so the height is positive even where the fixture's is negative. The pixels hold width x
// height x 3 bytes, bottom row first.
struct FormatCase {
    const char* name;
    DibFixture fixture;
    std::int32_t width;
    std::int32_t height;
    Bytes pixels;
};

// ctest lists each case by its name.
void PrintTo(const FormatCase& tested, std::ostream* out) {
    *out << tested.name;
}

// The expected pixels are worked out by hand. In 5-6-5, 0x0821 is 1 in each channel: five bits
// widen to 8, six bits to 4, giving 0x080408. In the jump case the literal 1, 2, 3 fills columns 0
// to 2 of row 0, the end of line moves to row 1, the jump lands on column 1 of row 2, and the run
// puts index 0 in columns 1 and 2. Row 1 and the untouched corners stay black.
const FormatCase kFormats[] = {
    {.name = "TwoByTwo24Bit",
     .fixture = TwoByTwo24(),
     .width = 2,
     .height = 2,
     .pixels = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF}},
    {.name = "Paletted8Bit",
     .fixture = Paletted8(),
     .width = 3,
     .height = 2,
     .pixels = Rgb({0x102030, 0xA0B0C0, 0xFF8000, 0x00FF7F, 0xFF8000, 0xA0B0C0})},
    {.name = "BareDibPaletted8Bit",
     .fixture = With(Paletted8(), [](DibFixture& f) { f.fileHeader = false; }),
     .width = 3,
     .height = 2,
     .pixels = Rgb({0x102030, 0xA0B0C0, 0xFF8000, 0x00FF7F, 0xFF8000, 0xA0B0C0})},
    {.name = "CoreHeader24Bit",
     .fixture = With(TwoByTwo24(), [](DibFixture& f) { f.headerSize = kCoreHeader; }),
     .width = 2,
     .height = 2,
     .pixels = Rgb({0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF})},
    {.name = "TopDown24Bit",
     .fixture = With(TwoByTwo24(),
                     [](DibFixture& f) {
                         // A negative height means the top row is stored first, so the stored rows
                         // change places too. The image must still come out bottom row first with
                         // height 2, just as from the ordinary file.
                         f.height = -2;
                         f.pixels = {0xFF0000, 0xFFFFFF, 0x0000FF, 0x00FF00};
                     }),
     .width = 2,
     .height = 2,
     .pixels = Rgb({0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF})},
    // Nine pixels reach into a second byte; the default table of two entries.
    {.name = "Monochrome1Bit",
     .fixture = {.width = 9,
                 .height = 1,
                 .bitCount = 1,
                 .palette = {0x000000, 0xFFFFFF},
                 .pixels = {1, 0, 1, 1, 0, 0, 0, 0, 1}},
     .width = 9,
     .height = 1,
     .pixels = Rgb({0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0, 0xFFFFFF})},
    {.name = "Nibbles4BitOddWidthShortTable",
     .fixture = {.width = 3,
                 .height = 2,
                 .bitCount = 4,
                 .usedColours = 3,
                 .palette = {0x102030, 0xA0B0C0, 0xFF8000},
                 .pixels = {2, 0, 1, 1, 2, 0}},
     .width = 3,
     .height = 2,
     .pixels = Rgb({0xFF8000, 0x102030, 0xA0B0C0, 0xA0B0C0, 0xFF8000, 0x102030})},
    // 5 bits each, widened by repeating their bits: 31 gives 255, 16 gives 132.
    {.name = "Rgb555_16Bit",
     .fixture =
         {.width = 2, .height = 2, .bitCount = 16, .pixels = {0x7C00, 0x03E0, 0x001F, 0x4210}},
     .width = 2,
     .height = 2,
     .pixels = Rgb({0xFF0000, 0x00FF00, 0x0000FF, 0x848484})},
    {.name = "Bitfields565_16Bit",
     .fixture = {.width = 3,
                 .height = 1,
                 .bitCount = 16,
                 .compression = kBitfields,
                 .masks = {0xF800, 0x07E0, 0x001F},
                 .pixels = {0xF800, 0x07E0, 0x0821}},
     .width = 3,
     .height = 1,
     .pixels = Rgb({0xFF0000, 0x00FF00, 0x080408})},
    {.name = "Bgrx32BitDropsFourthByte",
     .fixture = {.width = 2, .height = 1, .bitCount = 32, .pixels = {0xFF112233, 0x00ABCDEF}},
     .width = 2,
     .height = 1,
     .pixels = Rgb({0x112233, 0xABCDEF})},
    // Red in the low byte; then ten bits a channel, which keep their top eight.
    {.name = "Bitfields32Bit",
     .fixture = {.width = 1,
                 .height = 1,
                 .bitCount = 32,
                 .compression = kBitfields,
                 .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
                 .pixels = {0x00332211}},
     .width = 1,
     .height = 1,
     .pixels = Rgb({0x112233})},
    {.name = "Bitfields32BitTenBitChannels",
     .fixture = {.width = 1,
                 .height = 1,
                 .bitCount = 32,
                 .compression = kBitfields,
                 .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
                 .pixels = {0x3FF00000u | 0x200u << 10 | 0x004u}},
     .width = 1,
     .height = 1,
     .pixels = Rgb({0xFF8001})},
    {.name = "Rle8Runs",
     .fixture = {.width = 4,
                 .height = 2,
                 .bitCount = 8,
                 .compression = kRle8,
                 .usedColours = 4,
                 .palette = kPalette,
                 .pixels = {3, 3, 3, 1, 2, 2, 0, 0}},
     .width = 4,
     .height = 2,
     .pixels =
         Rgb({0x00FF7F, 0x00FF7F, 0x00FF7F, 0xA0B0C0, 0xFF8000, 0xFF8000, 0x102030, 0x102030})},
    // A literal stretch of three (padded to four bytes), end of line, a jump
    // one right and one up, a run of two, end of picture; the rest stays black.
    {.name = "Rle8LiteralJumpAndBlackRest",
     .fixture = {.width = 4,
                 .height = 3,
                 .bitCount = 8,
                 .compression = kRle8,
                 .usedColours = 4,
                 .palette = kPalette,
                 .pixelBytes = {0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 1, 2, 0, 0, 1}},
     .width = 4,
     .height = 3,
     .pixels = Rgb({0xA0B0C0, 0xFF8000, 0x00FF7F, 0, 0, 0, 0, 0, 0, 0x102030, 0x102030, 0})},
    {.name = "Rle8RunPastRightEdgeIsCut",
     .fixture = {.width = 2,
                 .height = 2,
                 .bitCount = 8,
                 .compression = kRle8,
                 .usedColours = 4,
                 .palette = kPalette,
                 .pixelBytes = {5, 1, 0, 0, 2, 3, 0, 1}},
     .width = 2,
     .height = 2,
     .pixels = Rgb({0xA0B0C0, 0xA0B0C0, 0x00FF7F, 0x00FF7F})},
    // A run alternates its byte's two indexes; then a literal stretch of three.
    {.name = "Rle4AlternatingRunAndLiteral",
     .fixture = {.width = 5,
                 .height = 2,
                 .bitCount = 4,
                 .compression = kRle4,
                 .usedColours = 4,
                 .palette = kPalette,
                 .pixelBytes = {5, 0x12, 0, 0, 0, 3, 0x30, 0x10, 0, 1}},
     .width = 5,
     .height = 2,
     .pixels = Rgb(
         {0xA0B0C0, 0xFF8000, 0xA0B0C0, 0xFF8000, 0xA0B0C0, 0x00FF7F, 0x102030, 0xA0B0C0, 0, 0})},
    {.name = "Rle4Runs",
     .fixture = {.width = 3,
                 .height = 1,
                 .bitCount = 4,
                 .compression = kRle4,
                 .palette = {0x102030, 0xA0B0C0, 0xFF8000, 0x00FF7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             0, 0},
                 .pixels = {3, 3, 2}},
     .width = 3,
     .height = 1,
     .pixels = Rgb({0x00FF7F, 0x00FF7F, 0xFF8000})},
};

// Runs both tests below on each row of kFormats, so a new format added there is checked for its
// pixels and for its cut copies alike.
class DibFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(DibFormat, DecodesToPackedRgbBottomRowFirst) {
    const FormatCase& c = GetParam();
    const Decoded decoded = DecodeBoth(BuildDib(c.fixture));
    // Stops here on a refusal, since the lines below dereference the image. The error is cast
    // because a scoped enum has no stream output of its own.
    ASSERT_NE(decoded.image, nullptr) << static_cast<int>(decoded.error);
    EXPECT_EQ(decoded.image->width, c.width);
    EXPECT_EQ(decoded.image->height, c.height);
    EXPECT_EQ(decoded.image->pixels, c.pixels);
}

// Every file cut short anywhere is refused, and no cut makes the reader look past it.
TEST_P(DibFormat, EveryCutShortCopyIsRefused) {
    // The cut test needs files without spare bytes at the end: if a fixture carried any, a copy
    // missing just those could still decode.
    const Bytes whole = BuildDib(GetParam().fixture);
    // Starts with the empty file and stops one byte short of the whole, which would decode. For
    // the 2 x 2 picture that is 0 to 69 bytes: 14 and 40 for the headers and two rows of 6 bytes
    // padded to 8 make 70.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Decoded decoded = DecodeBoth(Bytes(whole.begin(), whole.begin() + length));
        // Only the missing image is checked, not which error came with it. A failure does not end
        // the loop, so the output shows all lengths that were wrongly accepted.
        EXPECT_EQ(decoded.image, nullptr) << "cut to " << length << " bytes";
    }
}

// gtest needs these names to be unique within the suite and made of letters, digits and
// underscores, which limits what a row's name may be.
INSTANTIATE_TEST_SUITE_P(Files, DibFormat, testing::ValuesIn(kFormats), CaseName());

TEST(DibCoreHeader, GivesTheSameImageAsItsInformationHeaderTwin) {
    // A full table for the 4-bit picture, which states no used-colours count. The factor keeps the
    // channels from carrying into each other: entry 1 is 0x0F0D0B and entry 15 is 0xE1C3A5.
    std::vector<std::uint32_t> sixteen;
    for (std::uint32_t i = 0; i < 16; ++i) {
        sixteen.push_back(i * 0x0F0D0B);
    }
    // One picture for each bit depth of 8, 24, 4 and 1, so that both header kinds are compared
    // with and without a palette.
    for (const DibFixture& info : {Paletted8(), TwoByTwo24(),
                                   DibFixture{.width = 3,
                                   .height = 2,
                                   .bitCount = 4,
                                   .palette = sixteen,
                                   .pixels = {1, 2, 3, 4, 5, 6}},
                                   DibFixture{.width = 2,
                                   .height = 1,
                                   .bitCount = 1,
                                   .palette = {0x0000FF, 0xFFFF00},
                                   .pixels = {1, 0}}}) {
        DibFixture core = info;
        core.headerSize = kCoreHeader;
        core.usedColours = 0;
        // Only the 8-bit picture has a short table; the 4-bit and 1-bit ones already have their 16
        // and 2 entries. Growing it appends 252 black entries behind the first four, so the
        // indexes in the picture keep their colours.
        if (core.bitCount == 8) {
            core.palette.resize(256);  // no used-colours field: the table is full
        }
        const Decoded fromInfo = DecodeBoth(BuildDib(info));
        const Decoded fromCore = DecodeBoth(BuildDib(core));
        ASSERT_NE(fromInfo.image, nullptr);
        ASSERT_NE(fromCore.image, nullptr);
        // The sides are compared as well as the pixels, because a 3 x 2 and a 2 x 3 image hold the
        // same number of bytes.
        EXPECT_EQ(fromCore.image->width, fromInfo.image->width);
        EXPECT_EQ(fromCore.image->height, fromInfo.image->height);
        EXPECT_EQ(fromCore.image->pixels, fromInfo.image->pixels);
    }
}

// ---- Refused files --------------------------------------------------------------

constexpr std::size_t kInfoAt = 14;  // the bitmap header, after the file header

// Takes a copy, so the shared file images stay whole. The length must not exceed the size, or
// zeros would be appended instead.
Bytes Cut(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// Overwrites one header field of a copy. Positions count from the start of the file: 10 is the
// pixel data offset in the file header, while kInfoAt + 16 is the compression and kInfoAt + 32 the
// used-colours count in the bitmap header.
Bytes Patched32(Bytes bytes, std::size_t at, std::uint32_t value) {
    PutU32(bytes, at, value);
    return bytes;
}

// No pixels are given, because the sides alone must bring the refusal. A width of 16385 has to
// answer OutOfMemory and not ConversionError, so the limits must be tested before the pixel data
// is found too short. At 16384 x 16384 it is the product, 268435456 pixels, that is too large.
Bytes Sides(std::int32_t width, std::int32_t height) {
    return BuildDib(DibFixture{.width = width, .height = height});
}

// A picture two pixels wide whose run-length codes are given byte by byte, so they can be broken.
// {2, 9, 0, 1} is a run of two pixels of index 9, beyond the last index 3, then the end of the
// picture; {0, 10, 1, 2, 3} announces ten literal pixels and brings three.
DibFixture Rle8(Bytes data, std::int32_t height = 2) {
    return {.width = 2,
            .height = height,
            .bitCount = 8,
            .compression = kRle8,
            .usedColours = 4,
            .palette = kPalette,
            .pixelBytes = std::move(data)};
}

// One 16-bit pixel with these red, green and blue masks.
Bytes Bitfields16(std::array<std::uint32_t, 3> masks) {
    // The pixel itself is 0, so the masks alone decide. 0xF0F0 has two separate runs of ones, and
    // 0x1F0000 lies wholly above bit 15. The three masks take 12 bytes after the 40-byte header,
    // so a cut 8 bytes behind it loses the third.
    return BuildDib(DibFixture{.width = 1,
                               .height = 1,
                               .bitCount = 16,
                               .compression = kBitfields,
                               .masks = masks,
                               .pixels = {0}});
}

// Good files that the refused cases cut and patch. They must be defined before kRefused, since
// objects in one source file are initialised in the order of their definitions.
const Bytes kTwoByTwo = BuildDib(TwoByTwo24());
const Bytes kPaletted = BuildDib(Paletted8());

// The rows are filled by position, so the order of these fields matters.
struct RefusedCase {
    const char* name;
    DibError error;
    Bytes bytes;
};

// ctest lists each case by its name.
void PrintTo(const RefusedCase& tested, std::ostream* out) {
    *out << tested.name;
}

// Several rows fix which check wins. A header size of 124 is unknown even when nothing follows it,
// whereas a size of 40 with only 20 bytes present is a conversion error. Others aim at arithmetic:
// 0x40000000 palette entries of four bytes make 2^32, which wraps to 0 in 32 bits, and INT32_MIN
// has no positive counterpart in 32 bits. The stored index 4 is just one past a table of four.
const RefusedCase kRefused[] = {
    // name, what it is refused with, its bytes
    {"OnlySignature", DibError::ConversionError, {'B', 'M'}},
    {"FileHeaderCut", DibError::ConversionError, Cut(kTwoByTwo, 10)},
    {"InfoHeaderCut", DibError::ConversionError, Cut(kTwoByTwo, kInfoAt + 20)},
    {"BareHeaderSizeCut", DibError::ConversionError, {40, 0, 0}},
    {"PixelsShortByOneByte", DibError::ConversionError, Cut(kTwoByTwo, kTwoByTwo.size() - 1)},
    {"OffsetBeyondEnd", DibError::ConversionError, Patched32(kTwoByTwo, 10, 1000)},
    {"OffsetInsideHeaders", DibError::ConversionError, Patched32(kTwoByTwo, 10, 20)},
    {"UsedColoursPastEnd", DibError::ConversionError,
     Patched32(kPaletted, kInfoAt + 32, 0x40000000)},
    {"UsedColoursOfTrueColourPastEnd", DibError::ConversionError,
     Patched32(kTwoByTwo, kInfoAt + 32, 0xFFFFFFFF)},
    {"PaletteIndexBeyondTable", DibError::ConversionError,
     BuildDib(With(Paletted8(), [](DibFixture& f) { f.pixels[4] = 4; }))},
    {"Rle8IndexBeyondTable", DibError::ConversionError, BuildDib(Rle8({2, 9, 0, 1}))},
    {"Rle8LiteralCut", DibError::ConversionError, BuildDib(Rle8({0, 10, 1, 2, 3}))},
    {"Rle8WithoutEnd", DibError::ConversionError, BuildDib(Rle8({2, 1, 0, 0}))},
    {"Rle8JumpCut", DibError::ConversionError, BuildDib(Rle8({0, 2, 1}))},
    {"Rle8TopDown", DibError::ConversionError, BuildDib(Rle8({2, 1, 0, 0, 2, 1, 0, 1}, -2))},
    {"Rle8On24Bit", DibError::ConversionError, Patched32(kTwoByTwo, kInfoAt + 16, kRle8)},
    {"BitfieldsOn24Bit", DibError::ConversionError, Patched32(kTwoByTwo, kInfoAt + 16, kBitfields)},
    {"BitfieldsMasksCut", DibError::ConversionError,
     Cut(Bitfields16({0xF800, 0x07E0, 0x001F}), kInfoAt + 40 + 8)},
    {"MaskNotOneRun", DibError::ConversionError, Bitfields16({0xF0F0, 0, 0})},
    {"MaskWiderThanPixel", DibError::ConversionError, Bitfields16({0x1F0000, 0, 0})},
    {"JpegCompression", DibError::ConversionError, Patched32(kTwoByTwo, kInfoAt + 16, 4)},
    {"BitCount7", DibError::ConversionError,
     BuildDib(With(TwoByTwo24(), [](DibFixture& f) { f.bitCount = 7; }))},
    {"ZeroWidth", DibError::ConversionError, Sides(0, 2)},
    {"NegativeWidth", DibError::ConversionError, Sides(-2, 2)},
    {"ZeroHeight", DibError::ConversionError, Sides(2, 0)},
    {"WidthBeyondLimit", DibError::OutOfMemory, Sides(16385, 1)},
    {"SidesOverflow", DibError::OutOfMemory, Sides(0x7FFFFFFF, 0x7FFFFFFF)},
    {"HeightMostNegative", DibError::OutOfMemory, Sides(2, INT32_MIN)},
    {"PixelsBeyondLimit", DibError::OutOfMemory, Sides(16384, 16384)},
    {"CoreSidesBeyondLimit", DibError::OutOfMemory,
     BuildDib(DibFixture{.headerSize = kCoreHeader, .width = 65535, .height = 65535})},
    {"Header124", DibError::UnknownFormat,
     BuildDib(With(TwoByTwo24(), [](DibFixture& f) { f.headerSize = 124; }))},
    {"Header108", DibError::UnknownFormat,
     BuildDib(With(TwoByTwo24(), [](DibFixture& f) { f.headerSize = 108; }))},
    {"HeaderSize0", DibError::UnknownFormat, Patched32(kTwoByTwo, kInfoAt, 0)},
    {"Header124CutAfterItsSize", DibError::UnknownFormat,
     Cut(Patched32(kTwoByTwo, kInfoAt, 124), kInfoAt + 4)},
};

// The wording is spelled out here, so a changed message in the reader fails the tests. The default
// serves ConversionError, the remaining error in kRefused.
const char* BoxText(DibError error) {
    switch (error) {
        case DibError::UnknownFormat:
            return "Unknown DIB file format.";
        case DibError::OutOfMemory:
            return "Out of memory.";
        default:
            return "Image file conversion error.";
    }
}

// Sends each row of kRefused through the decoder in memory and then through ReadDibFile as a file
// on disk.
class DibRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(DibRefused, GivesNoneAndItsBox) {
    const RefusedCase& c = GetParam();
    const Decoded decoded = DecodeBoth(c.bytes);
    EXPECT_EQ(decoded.image, nullptr);
    EXPECT_EQ(decoded.error, c.error);

    // Second half: the same bytes read from a file must end in a box that matches the error. The
    // log is cleared just before the read, so only the boxes of that call are compared.
    const ScopedDataFolder data;
    data.Write("refused.bmp", c.bytes);
    ASSERT_TRUE(ResetScriptedLog());
    EXPECT_EQ(ReadDibFile("refused.bmp"), nullptr);
    // Comparing with a list of one also fails when no box or a second one was shown.
    EXPECT_EQ(LoggedBoxes(), std::vector<std::string>{ReadErrorBox(BoxText(c.error))});
}

INSTANTIATE_TEST_SUITE_P(Files, DibRefused, testing::ValuesIn(kRefused), CaseName());

TEST(ReadDibFile, EmptyOrMissingFileShowsTheOpenBoxWithItsNameAsText) {
    // The first file exists but holds nothing and the second is never written; both must give the
    // same kind of box. The boxes are compared in call order, and the percent signs must come
    // through unchanged.
    const ScopedDataFolder data;
    // A name that would be a format if it were ever used as one.
    data.Write("texture/%s%n%x.bmp", {});
    ASSERT_TRUE(ResetScriptedLog());
    EXPECT_EQ(ReadDibFile("texture/%s%n%x.bmp"), nullptr);
    EXPECT_EQ(ReadDibFile("texture/none.bmp"), nullptr);
    EXPECT_EQ(LoggedBoxes(), (std::vector<std::string>{
                                 ReadErrorBox("Failed to open DIB file texture/%s%n%x.bmp.\n"),
                                 ReadErrorBox("Failed to open DIB file texture/none.bmp.\n")}));
}

// Sparse files of zeros: read up to the limit (and then refused for what they
// hold), one byte more not read at all.
TEST(ReadDibFile, ReadsAFileOfTheSizeLimitButNotOneByteMore) {
    const ScopedDataFolder data;
    for (const auto& [name, size] :
         {std::pair{"limit.bmp", kDibMaxFileBytes}, std::pair{"over.bmp", kDibMaxFileBytes + 1}}) {
        // The file is created empty first because resize_file works only on an existing one.
        // Growing it fills the new length with zeros, so the large content never has to be built
        // in memory here.
        data.Write(name, {});
        std::error_code error;
        std::filesystem::resize_file(data.folder / name, size, error);
        ASSERT_FALSE(error) << error.message();
    }
    ASSERT_TRUE(ResetScriptedLog());
    // The two boxes tell how far each read got. The zeros have no BM signature and a header size
    // of 0, so the file at the limit is decoded and found unknown; the longer one ends in the open
    // box instead.
    EXPECT_EQ(ReadDibFile("limit.bmp"), nullptr);
    EXPECT_EQ(ReadDibFile("over.bmp"), nullptr);
    EXPECT_EQ(LoggedBoxes(),
              (std::vector<std::string>{ReadErrorBox("Unknown DIB file format."),
                                        ReadErrorBox("Failed to open DIB file over.bmp.\n")}));
}

TEST(ReadDibFile, ReadsAGoodFileWithoutABox) {
    const ScopedDataFolder data;
    data.Write("good.bmp", kPaletted);
    ASSERT_TRUE(ResetScriptedLog());
    const std::unique_ptr<RgbImage> image = ReadDibFile("good.bmp");
    ASSERT_NE(image, nullptr);
    // Reading from disk must give what decoding the same bytes in memory gives; the Paletted8Bit
    // case checks that result against hand-written colours.
    EXPECT_EQ(image->pixels, DecodeBoth(kPaletted).image->pixels);
    EXPECT_TRUE(LoggedBoxes().empty());
}

}  // namespace
