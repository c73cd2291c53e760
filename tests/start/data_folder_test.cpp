// Which data folder an executable goes to: its working folder when that holds
// the textures, else the one of its own layout (build tree, install, Debian),
// else none. Each case lays out folders under a fresh temporary root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/start/scratch_test.h"
#include "tests/support/case_name.h"

namespace fs = std::filesystem;

namespace {

struct FolderCase {
    const char* name;
    std::vector<const char*> folders;  // made under the root
    const char* file;                  // also made, when not null
    const char* executable;            // relative to the root
    const char* working;
    const char* expected;  // relative to the root; empty: stays where it is
};

const FolderCase kCases[] = {
    {"WorkingFolderWithTexturesStays",
     {"work/texture", "build/data/texture"},
     nullptr,
     "build/plimsett",
     "work",
     ""},
    {"BuildTreeBesideABuiltBinary",
     {"work", "build/data/texture"},
     nullptr,
     "build/plimsett",
     "work",
     "build/data"},
    {"InstallBesideItsBin",
     {"work", "prefix/bin", "prefix/share/plimsett/texture"},
     nullptr,
     "prefix/bin/plimsett",
     "work",
     "prefix/share/plimsett"},
    {"DebianBesideUsrGames",
     {"work", "usr/games", "usr/share/games/plimsett/texture"},
     nullptr,
     "usr/games/plimsett",
     "work",
     "usr/share/games/plimsett"},
    {"AFileNamedTextureIsNoDataFolder",
     {"work", "build/data/texture"},
     "work/texture",
     "build/plimsett",
     "work",
     "build/data"},
    {"ACandidateWithoutTexturesIsPassedOver",
     {"work", "prefix/bin/data", "prefix/share/plimsett/texture"},
     nullptr,
     "prefix/bin/plimsett",
     "work",
     "prefix/share/plimsett"},
    {"NoneFoundStays", {"work", "alone", "share/plimsett"}, nullptr, "alone/plimsett", "work", ""},
};

// ctest lists each case by its name.
void PrintTo(const FolderCase& tested, std::ostream* out) {
    *out << tested.name;
}

using DataFolder = ScratchTest<FolderCase>;

TEST_P(DataFolder, IsFoundFromTheExecutablesPlace) {
    const FolderCase& c = GetParam();
    for (const char* folder : c.folders) {
        fs::create_directories(scratch_ / folder);
    }
    if (c.file != nullptr) {
        std::ofstream(scratch_ / c.file) << "not a folder";
    }
    const std::string found =
        FindDataFolder((scratch_ / c.working).string(), (scratch_ / c.executable).string());
    const std::string expected = *c.expected ? (scratch_ / c.expected).string() : "";
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataFolder, testing::ValuesIn(kCases), CaseName());

}  // namespace
