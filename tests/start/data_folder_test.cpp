// Which data folder an executable goes to: its working folder when that holds
// the textures, else the one of its own layout (build tree, install, Debian),
// else none. Each case lays out folders under a fresh temporary root.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/program_entry.h"
#include "tests/support/case_name.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

struct FolderCase {
    const char* name;
    std::vector<const char*> folders;  // made under the root
    const char* file = nullptr;        // also made, when given
    const char* executable;            // relative to the root
    const char* working = "work";
    const char* expected = "";  // relative to the root; empty: it stays where it is
};

// ctest lists each case by its name.
void PrintTo(const FolderCase& tested, std::ostream* out) {
    *out << tested.name;
}

const FolderCase kCases[] = {
    {.name = "WorkingFolderWithTexturesStays",
     .folders = {"work/texture", "build/data/texture"},
     .executable = "build/plimsett"},
    {.name = "BuildTreeBesideABuiltBinary",
     .folders = {"work", "build/data/texture"},
     .executable = "build/plimsett",
     .expected = "build/data"},
    {.name = "InstallBesideItsBin",
     .folders = {"work", "prefix/bin", "prefix/share/plimsett/texture"},
     .executable = "prefix/bin/plimsett",
     .expected = "prefix/share/plimsett"},
    {.name = "DebianBesideUsrGames",
     .folders = {"work", "usr/games", "usr/share/games/plimsett/texture"},
     .executable = "usr/games/plimsett",
     .expected = "usr/share/games/plimsett"},
    {.name = "AFileNamedTextureIsNoDataFolder",
     .folders = {"work", "build/data/texture"},
     .file = "work/texture",
     .executable = "build/plimsett",
     .expected = "build/data"},
    {.name = "ACandidateWithoutTexturesIsPassedOver",
     .folders = {"work", "prefix/bin/data", "prefix/share/plimsett/texture"},
     .executable = "prefix/bin/plimsett",
     .expected = "prefix/share/plimsett"},
    {.name = "NoneFoundStays",
     .folders = {"work", "alone", "share/plimsett"},
     .executable = "alone/plimsett"},
};

class DataFolder : public testing::TestWithParam<FolderCase> {
  protected:
    ScopedTempFolder root_;
};

TEST_P(DataFolder, IsFoundFromTheExecutablesPlace) {
    const FolderCase& c = GetParam();
    const fs::path& root = root_.path;
    ASSERT_FALSE(root.empty());
    for (const char* folder : c.folders) {
        fs::create_directories(root / folder);
    }
    if (c.file != nullptr) {
        ASSERT_TRUE(WriteText((root / c.file).string(), "not a folder"));
    }
    const std::string found =
        FindDataFolder((root / c.working).string(), (root / c.executable).string());
    EXPECT_EQ(found, *c.expected ? (root / c.expected).string() : "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataFolder, testing::ValuesIn(kCases), CaseName());

}  // namespace
