// make_fuzz_seeds DIB_FOLDER WAV_FOLDER: writes the fuzzers' seed files, built
// with the tests' own fixture builders. BMP: every header kind, bit count and
// compression, each also cut, patched and lying in the ways a file can; WAV:
// the sound tests' table of good and malformed clips.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/dib_fixtures.h"
#include "tests/support/files.h"
#include "tests/support/wav_cases.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One file to be written: its name becomes the file name in the output folder, so names must
// differ within a folder or one seed takes another's place.
struct Seed {
    std::string name;
    Bytes bytes;
};

// A w x h picture of palette indexes (or colours) that differ from pixel to pixel,
// with runs of equal values so run-length data has runs and stretches.
std::vector<std::uint32_t> Pattern(int width, int height, std::uint32_t modulus) {
    // Row by row, width x height values below modulus, which must not be 0. A negative height
    // would give none.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // x / 2 gives neighbours the same value in pairs, and the unsigned product wraps at 32
            // bits. With modulus 2 and width 7 the first row is 0 0 1 1 0 0 1, since the odd
            // multiplier keeps the parity.
            pixels.push_back(static_cast<std::uint32_t>((x / 2 + y * 3) * 2654435761u) % modulus);
        }
    }
    return pixels;
}

// Entry 0 is black and entry 1 is 0x1F3D5B. The mask keeps 24 bits, so entry 9 wraps to 0x192833;
// the multiplier is odd, so no two of up to 256 entries are equal.
std::vector<std::uint32_t> Palette(std::size_t entries) {
    std::vector<std::uint32_t> colours;
    for (std::size_t i = 0; i < entries; ++i) {
        colours.push_back(static_cast<std::uint32_t>(i * 0x1F3D5B) & 0xFFFFFF);
    }
    return colours;
}

// Up to 8 bits the pixels are indexes below the palette's length, so each one names an entry;
// above that they are colour values and the palette is left alone.
DibFixture Picture(std::uint16_t bitCount, std::uint32_t compression = kUncompressed) {
    DibFixture f;
    f.width = 7;  // odd, so rows are padded and nibbles and bits are left over
    f.height = 3;
    f.bitCount = bitCount;
    f.compression = compression;
    if (bitCount <= 8) {
        const std::size_t entries = std::size_t{1} << bitCount;
        f.palette = Palette(entries);
        f.pixels = Pattern(f.width, f.height, static_cast<std::uint32_t>(entries));
    } else {
        f.pixels = Pattern(f.width, f.height, bitCount == 16 ? 0x10000u : 0xFFFFFFFFu);
    }
    if (compression == kBitfields) {
        // The 16-bit masks are 5-6-5 from the top bits down, the 32-bit ones whole bytes from the
        // lowest up.
        f.masks = bitCount == 16 ? std::array<std::uint32_t, 3>{0xF800, 0x07E0, 0x001F}
                                 : std::array<std::uint32_t, 3>{0xFF, 0xFF00, 0xFF0000};
    }
    return f;
}

std::vector<Seed> GoodDibs() {
    std::vector<Seed> seeds;
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        DibFixture info = Picture(static_cast<std::uint16_t>(bits));
        seeds.push_back({"info" + std::to_string(bits), BuildDib(info)});
        DibFixture bare = info;
        bare.fileHeader = false;
        seeds.push_back({"bare" + std::to_string(bits), BuildDib(bare)});
        // The core header is defined for 1, 4, 8 and 24 bits only.
        if (bits != 16 && bits != 32) {
            DibFixture core = info;
            core.headerSize = kCoreHeader;
            seeds.push_back({"core" + std::to_string(bits), BuildDib(core)});
        }
        DibFixture topDown = info;
        // Negated only after Picture has filled the pixels, because Pattern makes none for a
        // negative height.
        topDown.height = -topDown.height;
        seeds.push_back({"topdown" + std::to_string(bits), BuildDib(topDown)});
    }
    DibFixture shortTable = Picture(8);
    shortTable.palette.resize(5);
    shortTable.usedColours = 5;
    // The pixels are made again for five colours; those from Picture(8) go up to 255 and would
    // point past the shortened table.
    shortTable.pixels = Pattern(shortTable.width, shortTable.height, 5);
    seeds.push_back({"used-colours8", BuildDib(shortTable)});
    seeds.push_back({"rle8", BuildDib(Picture(8, kRle8))});
    seeds.push_back({"rle4", BuildDib(Picture(4, kRle4))});
    seeds.push_back({"bitfields16", BuildDib(Picture(16, kBitfields))});
    seeds.push_back({"bitfields32", BuildDib(Picture(32, kBitfields))});
    // Run-length escapes the builder does not write: a literal stretch, a jump,
    // an early end of picture.
    DibFixture escapes = Picture(8, kRle8);
    // Three literal pixels 1 2 3 and a pad byte, end of row, a jump of 2 across and 1 row on, four
    // pixels of 7, then the end. The run covers columns 2 to 5 of the last row and leaves column 6
    // unset.
    escapes.pixelBytes = {0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 1, 4, 7, 0, 1};
    seeds.push_back({"rle8-escapes", BuildDib(escapes)});
    DibFixture escapes4 = Picture(4, kRle4);
    // Here counts are in pixels, two to a byte: five literals 1 to 5 fill three bytes, padded to
    // four. After the jump, six pixels alternate A and B over columns 1 to 6.
    escapes4.pixelBytes = {0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 0, 2, 1, 1, 6, 0xAB, 0, 1};
    seeds.push_back({"rle4-escapes", BuildDib(escapes4)});
    return seeds;
}

// Only ever shortens: a length beyond the end returns the bytes unchanged, with no padding.
Bytes Cut(Bytes bytes, std::size_t length) {
    bytes.resize(length < bytes.size() ? length : bytes.size());
    return bytes;
}

Bytes Patched(Bytes bytes, std::size_t at, std::uint32_t value) {
    // A patch that would not fit whole is skipped, so the seed then equals the good file.
    if (at + 4 <= bytes.size()) {
        PutU32(bytes, at, value);
    }
    return bytes;
}

// The malformed files the tests refuse, made from one good file with a file header.
void AddMalformed(std::vector<Seed>& seeds, const Seed& good) {
    // Fields are found by their place in a 40-byte info header behind the 14-byte file header. In
    // a core seed the same offsets meet other fields: the patch at +4 covers both 16-bit sides at
    // once.
    constexpr std::size_t kInfoAt = 14;
    const Bytes& b = good.bytes;
    const std::vector<Seed> bad = {
        {.name = "cut2", .bytes = Cut(b, 2)},
        {.name = "cut-file-header", .bytes = Cut(b, 10)},
        {.name = "cut-info-header", .bytes = Cut(b, kInfoAt + 20)},
        {.name = "cut-last-byte", .bytes = Cut(b, b.size() - 1)},
        {.name = "cut-half", .bytes = Cut(b, b.size() / 2)},
        {.name = "header124", .bytes = Patched(b, kInfoAt, 124)},
        {.name = "header108", .bytes = Patched(b, kInfoAt, 108)},
        {.name = "header0", .bytes = Patched(b, kInfoAt, 0)},
        {.name = "offset-beyond-end", .bytes = Patched(b, 10, 0xFFFFFF00)},
        {.name = "offset-in-headers", .bytes = Patched(b, 10, 20)},
        {.name = "used-colours-huge", .bytes = Patched(b, kInfoAt + 32, 0x40000000)},
        {.name = "width-zero", .bytes = Patched(b, kInfoAt + 4, 0)},
        {.name = "width-negative", .bytes = Patched(b, kInfoAt + 4, 0xFFFFFFFE)},
        {.name = "width-huge", .bytes = Patched(b, kInfoAt + 4, 0x7FFFFFFF)},
        {.name = "height-most-negative", .bytes = Patched(b, kInfoAt + 8, 0x80000000)},
        {.name = "height-huge", .bytes = Patched(b, kInfoAt + 8, 16384)},
        {.name = "compression-jpeg", .bytes = Patched(b, kInfoAt + 16, 4)},
        {.name = "compression-rle8", .bytes = Patched(b, kInfoAt + 16, kRle8)},
        {.name = "compression-bitfields", .bytes = Patched(b, kInfoAt + 16, kBitfields)},
    };
    for (const Seed& seed : bad) {
        seeds.push_back({good.name + "-" + seed.name, seed.bytes});
    }
}

bool WriteSeeds(const std::filesystem::path& folder, const std::vector<Seed>& seeds) {
    std::filesystem::create_directories(folder);
    for (const Seed& seed : seeds) {
        if (!WriteBytes((folder / seed.name).string(), seed.bytes)) {
            std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", seed.name.c_str());
            return false;
        }
    }
    std::printf("%zu seeds in %s\n", seeds.size(), folder.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIB_FOLDER WAV_FOLDER\n");
        return 2;
    }
    std::vector<Seed> dibs = GoodDibs();
    // A copy, because AddMalformed appends to dibs, which would invalidate both this loop and the
    // seed it was handed.
    const std::vector<Seed> good = dibs;
    for (const Seed& seed : good) {
        // Bare seeds have no file header, so the fixed offsets would miss their fields.
        if (seed.name.rfind("bare", 0) != 0) {
            AddMalformed(dibs, seed);
        }
    }
    std::vector<Seed> waves;
    for (const WaveCase& c : WaveCases()) {
        waves.push_back({c.name, c.bytes});
    }
    // The WAV folder is written only if the DIB folder succeeded.
    return WriteSeeds(argv[1], dibs) && WriteSeeds(argv[2], waves) ? 0 : 1;
}
