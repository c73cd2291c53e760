// The whole game run headless with each texture file in turn missing, empty,
// cut short, garbage, a bitmap with the 124-byte header, a tiny run-length
// file that claims a huge picture, or no file at all but a directory, a FIFO,
// /dev/zero or a sparse 2 GB file: the right box (or none for a missing file),
// the game still runs its frames and answers the close, and only that slot's
// texture is left out, so its object is drawn untextured. Then every slot at
// once at the largest picture the reader takes (run-length and 24-bit), and
// past it, within a bound on the peak resident size.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "game/data_files.h"
#include "game/game_state.h"
#include "tests/support/box_log.h"
#include "tests/support/case_name.h"
#include "tests/support/data_folder.h"
#include "tests/support/dib_fixtures.h"
#include "tests/support/files.h"
#include "tests/support/hostile_files.h"
#include "tests/support/run_game.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct SlotFile {
    const char* name;
    TextureSlot slot;
};

const SlotFile kSlots[] = {
    {.name = "Ball", .slot = TextureSlot::Ball},
    {.name = "Floor", .slot = TextureSlot::Floor},
    {.name = "PlayerPaddle", .slot = TextureSlot::PlayerPaddle},
    {.name = "CpuPaddle", .slot = TextureSlot::CpuPaddle},
    {.name = "Tunnel", .slot = TextureSlot::Tunnel},
    {.name = "PlayAgain", .slot = TextureSlot::PlayAgain},
    {.name = "Exit", .slot = TextureSlot::Exit},
};

enum class Fault { Missing, Empty, Truncated, Garbage, Header124, HugeRunLength };

struct FaultCase {
    const char* name;
    Fault fault;
    const char* box;  // the box's text, with %s for the file name; none for no box
};

const FaultCase kFaults[] = {
    {.name = "Missing", .fault = Fault::Missing, .box = nullptr},
    {.name = "Empty", .fault = Fault::Empty, .box = "Failed to open DIB file %s.\n"},
    {.name = "Truncated", .fault = Fault::Truncated, .box = "Image file conversion error."},
    {.name = "Garbage", .fault = Fault::Garbage, .box = "Unknown DIB file format."},
    {.name = "Header124", .fault = Fault::Header124, .box = "Unknown DIB file format."},
    {.name = "HugeRunLength", .fault = Fault::HugeRunLength, .box = "Out of memory."},
};

const char* const kOpenBox = "Failed to open DIB file %s.\n";

// What the damaged file holds instead of the game's own.
Bytes Damaged(Fault fault, const Bytes& good) {
    switch (fault) {
        case Fault::Truncated:
            return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
        case Fault::Garbage: {
            // Neither "BM" nor a header size of 12 or 40 can come first from this seed.
            std::mt19937 random(8);
            Bytes bytes(4096);
            for (std::uint8_t& byte : bytes) {
                byte = static_cast<std::uint8_t>(random());
            }
            return bytes;
        }
        case Fault::Header124:
            return BuildDib(DibFixture{.headerSize = 124,
                                       .width = 4,
                                       .height = 4,
                                       .pixels = std::vector<std::uint32_t>(16, 0x336699)});
        case Fault::HugeRunLength:
            // 201 MB decoded, more in GL; seven of them once took the game to 2.8 GB.
            return RunLengthEndOnly(8192, 8192);
        default:
            return {};
    }
}

std::string BoxText(const char* format, const char* file) {
    std::string text = format;
    const std::size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, file);
}

// Named in test output by their names, not their bytes.
void PrintTo(const SlotFile& slot, std::ostream* out) {
    *out << TextureFileName(slot.slot);
}

void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.name;
}

// Every texture file but `slot`'s is the game's own; `put` makes that one (or
// leaves it out). The game goes into play after the first frame, runs twenty
// frames of the rally and ends at the close request; drawn into a tiny area,
// as nothing here reads a picture.
void RunsWithOneSlotLeftOut(const ScopedDataFolder& data, const SlotFile& slot,
                            const std::function<void(const std::filesystem::path&)>& put,
                            const char* box) {
    for (const SlotFile& each : kSlots) {
        const Bytes good = ReadBytes((data.previous / TextureFileName(each.slot)).string());
        ASSERT_FALSE(good.empty()) << TextureFileName(each.slot) << " is not in the data folder";
        if (each.slot != slot.slot) {
            data.Write(TextureFileName(each.slot), good);
        } else {
            const std::filesystem::path path = data.folder / TextureFileName(each.slot);
            std::filesystem::create_directories(path.parent_path());
            put(path);
        }
    }

    const GameRun run =
        RunGame("answer no\nat 1 size 8 6\nat 1 key-down 0x1B\nat 2 key-up 0x1B\nat 22 close\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(CountLines(run.log, "swap frame="), 21);
    std::vector<std::string> boxes;
    for (const std::string& line : run.log) {
        if (line.rfind("box \"Error\"", 0) == 0 || line.rfind("box \"ERROR\"", 0) == 0) {
            boxes.push_back(line);
        }
    }
    std::vector<std::string> expected;
    if (box != nullptr) {
        expected.push_back(ReadErrorBox(BoxText(box, TextureFileName(slot.slot))));
    }
    EXPECT_EQ(boxes, expected);
    for (const SlotFile& each : kSlots) {
        if (each.slot == slot.slot) {
            EXPECT_EQ(TextureOf(each.slot), 0u) << TextureFileName(each.slot);
        } else {
            EXPECT_NE(TextureOf(each.slot), 0u) << TextureFileName(each.slot);
        }
    }
}

using TextureFault = testing::TestWithParam<std::tuple<SlotFile, FaultCase>>;

TEST_P(TextureFault, GameRunsWithThatObjectUntextured) {
    const auto& [slot, fault] = GetParam();
    const Fault kind = fault.fault;  // clang 14 lets no lambda capture a binding
    const ScopedDataFolder data;
    const Bytes good = ReadBytes((data.previous / TextureFileName(slot.slot)).string());
    RunsWithOneSlotLeftOut(
        data, slot,
        [&](const std::filesystem::path& path) {
            if (kind != Fault::Missing) {
                ASSERT_TRUE(WriteBytes(path.string(), Damaged(kind, good)));
            }
        },
        fault.box);
}

INSTANTIATE_TEST_SUITE_P(EverySlot, TextureFault,
                         testing::Combine(testing::ValuesIn(kSlots), testing::ValuesIn(kFaults)),
                         JoinedCaseNames());

// Each of these once hung the game before its first frame, crashed it, or read
// until memory ran out; now each is a file that cannot be read.
using TextureFileKind = PlacedFolderTest<testing::Test, SlotFile, HostileFile>;

TEST_P(TextureFileKind, IsAFileThatCannotBeOpened) {
    const SlotFile& slot = std::get<1>(GetParam());
    const FileKind kind = std::get<2>(GetParam()).kind;
    RunsWithOneSlotLeftOut(
        *placedFolder, slot,
        [&](const std::filesystem::path& path) { ASSERT_TRUE(PutHostileFile(path, kind)); },
        kOpenBox);
}

INSTANTIATE_TEST_SUITE_P(EverySlot, TextureFileKind,
                         testing::Combine(testing::ValuesIn(kFolderPlaces),
                                          testing::ValuesIn(kSlots),
                                          testing::ValuesIn(kHostileFiles)),
                         JoinedCaseNames());

// How the pictures in all seven slots are stored.
enum class Stored {
    RunLength,  // 60 bytes each: the decoded size is all they cost
    Rgb24,      // uncompressed 24-bit, a real file of the picture's full size
};

struct AllSlotsCase {
    const char* name;
    Stored stored;
    std::int32_t width;
    std::int32_t height;
    bool loads;  // false: every slot refused, and the game ends at set-up
};

void PrintTo(const AllSlotsCase& c, std::ostream* out) {
    *out << c.name;
}

// The pictures at the reader's limits cost their full size decoded and in GL,
// those past it nothing.
// clang-format off
const AllSlotsCase kAllSlots[] = {
    {.name = "LargestSquare",      .stored = Stored::RunLength, .width = 4096, .height = 4096, .loads = true},
    {.name = "LargestSquare24Bit", .stored = Stored::Rgb24,     .width = 4096, .height = 4096, .loads = true},
    {.name = "LongestStrip",       .stored = Stored::RunLength, .width = 8192, .height = 2048, .loads = true},
    {.name = "PastThePixelLimit",  .stored = Stored::RunLength, .width = 4096, .height = 4097, .loads = false},
    {.name = "PastTheSideLimit",   .stored = Stored::RunLength, .width = 8193, .height = 1,    .loads = false},
    {.name = "Huge",               .stored = Stored::RunLength, .width = 8192, .height = 8192, .loads = false},
};
// clang-format on

// An uncompressed 24-bit picture whose every byte differs from its neighbour's,
// so that nothing in the path can pass it by as blank.
Bytes Rgb24Picture(std::int32_t width, std::int32_t height) {
    Bytes pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 4099);
    }
    return BuildDib(DibFixture{.width = width, .height = height, .pixelBytes = std::move(pixels)});
}

class EverySlotAtOnce : public testing::TestWithParam<AllSlotsCase> {};

TEST_P(EverySlotAtOnce, StaysWithinThePeakResidentBound) {
    const AllSlotsCase& c = GetParam();
    const ScopedDataFolder data;
    if (c.stored == Stored::RunLength) {
        for (const SlotFile& each : kSlots) {
            data.Write(TextureFileName(each.slot), RunLengthEndOnly(c.width, c.height));
        }
    } else {
        // One file of 48 MB, linked from every slot: the reader follows links.
        data.Write("picture.bmp", Rgb24Picture(c.width, c.height));
        for (const SlotFile& each : kSlots) {
            const std::filesystem::path slot = data.folder / TextureFileName(each.slot);
            std::filesystem::create_directories(slot.parent_path());
            std::filesystem::create_symlink(data.folder / "picture.bmp", slot);
        }
    }
    ResetPeakResident();
    const GameRun run = RunGame("answer no\nat 3 close\n");
    const std::uint64_t peak = PeakResidentBytes();
    RecordProperty("peak_resident_mb", std::to_string(peak >> 20));
    EXPECT_LT(peak, kPeakResidentBound);
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> boxes = LogFrom(run.log, "box \"Error\"");
    if (c.loads) {
        EXPECT_EQ(CountLines(run.log, "swap frame="), 2);
        EXPECT_TRUE(boxes.empty());
        for (const SlotFile& each : kSlots) {
            EXPECT_NE(TextureOf(each.slot), 0u) << TextureFileName(each.slot);
        }
    } else {
        EXPECT_EQ(CountLines(run.log, "swap frame="), 0);
        EXPECT_EQ(CountLines(boxes, ReadErrorBox("Out of memory.")), 7);
        EXPECT_EQ(CountLines(boxes, "box \"ERROR\" \"Initialization Failed.\""), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, EverySlotAtOnce, testing::ValuesIn(kAllSlots), CaseName());

}  // namespace
