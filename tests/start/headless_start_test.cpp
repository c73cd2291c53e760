// plimsett-headless started from outside its data folder, by its own path or
// through a link elsewhere, or from a folder with a texture folder that is not
// the game's: it runs its script to the end with its textures,
// drawing the very frame it draws when started in the data folder, and a
// relative dump path still lands where it was started.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFailureBox = "\"Initialization Failed.\"";
// A run of a dozen frames ends in seconds; this only catches a hang.
constexpr int kSeconds = 60;

std::string Script(const std::string& dumpPath) {
    return "answer no\nat 10 dump " + dumpPath + "\nat 11 close\n";
}

enum class From { Root, FreshEmptyFolder, LinkInAnotherFolder, FolderWithATextureFolderOfItsOwn };

struct StartCase {
    const char* name;
    From from;
};

// ctest lists each case by its name.
void PrintTo(const StartCase& tested, std::ostream* out) {
    *out << tested.name;
}

class HeadlessStart : public testing::TestWithParam<StartCase> {
  protected:
    // The frame as drawn from the data folder, the test's working folder.
    std::vector<std::uint8_t> ReferenceFrame() {
        const fs::path frame = scratch_.path / "reference.png";
        EXPECT_TRUE(
            WriteText((scratch_.path / "reference.script").string(), Script(frame.string())));
        const ProgramOutput run = RunProgramFrom(fs::current_path(), PLIMSETT_HEADLESS,
                                                 scratch_.path / "reference.script", kSeconds);
        EXPECT_EQ(run.status, 0) << run.text;
        EXPECT_EQ(run.text.find(kFailureBox), std::string::npos) << run.text;
        return ReadBytes(frame.string());
    }

    ScopedTempFolder scratch_;
};

TEST_P(HeadlessStart, RunsWithItsTexturesFromElsewhere) {
    ASSERT_FALSE(scratch_.path.empty());
    const std::vector<std::uint8_t> reference = ReferenceFrame();
    ASSERT_FALSE(reference.empty());

    const fs::path empty = scratch_.path / "empty";
    fs::create_directories(empty);
    fs::path folder = empty;
    std::string program = PLIMSETT_HEADLESS;
    std::string dump = "frame.png";  // relative: it belongs in the folder started from
    switch (GetParam().from) {
        case From::Root:
            folder = "/";
            dump = (empty / "frame.png").string();
            break;
        case From::FreshEmptyFolder:
            break;
        case From::LinkInAnotherFolder:
            fs::create_directories(scratch_.path / "bin");
            fs::create_symlink(PLIMSETT_HEADLESS, scratch_.path / "bin/plimsett-headless");
            program = "../bin/plimsett-headless";
            break;
        case From::FolderWithATextureFolderOfItsOwn:
            // A user's project: a texture folder, but none of the game's files.
            fs::create_directories(empty / "texture");
            ASSERT_TRUE(WriteText((empty / "texture/brick.bmp").string(), "BM"));
            break;
    }
    ASSERT_TRUE(WriteText((scratch_.path / "game.script").string(), Script(dump)));

    const ProgramOutput run =
        RunProgramFrom(folder, program, scratch_.path / "game.script", kSeconds);
    EXPECT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(run.text.find(kFailureBox), std::string::npos) << run.text;
    EXPECT_TRUE(ReadBytes((empty / "frame.png").string()) == reference)
        << "the frame differs from the one drawn in the data folder, or is missing";
}

INSTANTIATE_TEST_SUITE_P(Places, HeadlessStart,
                         testing::Values(StartCase{"Root", From::Root},
                                         StartCase{"FreshEmptyFolder", From::FreshEmptyFolder},
                                         StartCase{"LinkInAnotherFolder",
                                                   From::LinkInAnotherFolder},
                                         StartCase{"FolderWithATextureFolderOfItsOwn",
                                                   From::FolderWithATextureFolderOfItsOwn}),
                         CaseName());

}  // namespace
