// The whole game run headless with each texture file in turn missing, empty,
// cut short, garbage, or a bitmap with the 124-byte header: the right box (or
// none for a missing file), the game still runs its frames, and only that
// slot's texture is left out, so its object is drawn untextured.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "game/data_files.h"
#include "game/game_state.h"
#include "tests/support/box_log.h"
#include "tests/support/data_folder.h"
#include "tests/support/dib_fixtures.h"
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

enum class Fault { Missing, Empty, Truncated, Garbage, Header124 };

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
};

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

using TextureFault = testing::TestWithParam<std::tuple<SlotFile, FaultCase>>;

TEST_P(TextureFault, GameRunsWithThatObjectUntextured) {
    const auto& [slot, fault] = GetParam();
    const ScopedDataFolder data;
    for (const SlotFile& each : kSlots) {
        const Bytes good = ReadBytes(data.previous / TextureFileName(each.slot));
        ASSERT_FALSE(good.empty()) << TextureFileName(each.slot) << " is not in the data folder";
        if (each.slot != slot.slot) {
            data.Write(TextureFileName(each.slot), good);
        } else if (fault.fault != Fault::Missing) {
            data.Write(TextureFileName(each.slot), Damaged(fault.fault, good));
        }
    }

    // Into play after the first frame, then twenty frames of the rally.
    const GameRun run = RunGame("answer no\nat 1 key-down 0x1B\nat 2 key-up 0x1B\nat 22 close\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(CountLines(run.log, "swap frame="), 21);
    std::vector<std::string> boxes;
    for (const std::string& line : run.log) {
        if (line.rfind("box \"Error\"", 0) == 0 || line.rfind("box \"ERROR\"", 0) == 0) {
            boxes.push_back(line);
        }
    }
    std::vector<std::string> expected;
    if (fault.box != nullptr) {
        expected.push_back(ReadErrorBox(BoxText(fault.box, TextureFileName(slot.slot))));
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

INSTANTIATE_TEST_SUITE_P(EverySlot, TextureFault,
                         testing::Combine(testing::ValuesIn(kSlots), testing::ValuesIn(kFaults)),
                         [](const testing::TestParamInfo<TextureFault::ParamType>& tested) {
                             return std::string(std::get<0>(tested.param).name) + "_" +
                                    std::get<1>(tested.param).name;
                         });

}  // namespace
