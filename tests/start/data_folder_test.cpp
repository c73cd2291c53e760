// Which data folder an executable goes to: its working folder when that holds
// one of the game's textures by name, else the one of its own layout (build
// tree, install, Debian) that holds them, else none. Each case lays out
// folders under a fresh temporary root.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/data_files.h"
#include "platform/program_entry.h"
#include "tests/support/case_name.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

struct FolderCase {
    const char* name;
    std::vector<const char*> folders;        // made under the root, empty
    std::vector<const char*> dataFolders{};  // made with the game's seven texture files in
    std::vector<const char*> files{};        // made too, each a small text file
    const char* executable;                  // relative to the root
    const char* working = "work";
    const char* expected = "";  // relative to the root; empty: it stays where it is
};

// ctest lists each case by its name.
void PrintTo(const FolderCase& tested, std::ostream* out) {
    *out << tested.name;
}

const FolderCase kCases[] = {
    {.name = "WorkingFolderWithTexturesStays",
     .folders = {},
     .dataFolders = {"work", "build/data"},
     .executable = "build/plimsett"},
    {.name = "OneOfItsTexturesIsEnoughToStay",
     .folders = {"work/texture"},
     .dataFolders = {"build/data"},
     .files = {"work/texture/wood4.bmp"},
     .executable = "build/plimsett"},
    {.name = "BuildTreeBesideABuiltBinary",
     .folders = {"work"},
     .dataFolders = {"build/data"},
     .executable = "build/plimsett",
     .expected = "build/data"},
    {.name = "InstallBesideItsBin",
     .folders = {"work", "prefix/bin"},
     .dataFolders = {"prefix/share/plimsett"},
     .executable = "prefix/bin/plimsett",
     .expected = "prefix/share/plimsett"},
    {.name = "DebianBesideUsrGames",
     .folders = {"work", "usr/games"},
     .dataFolders = {"usr/share/games/plimsett"},
     .executable = "usr/games/plimsett",
     .expected = "usr/share/games/plimsett"},
    {.name = "AFileNamedTextureIsNoDataFolder",
     .folders = {"work"},
     .dataFolders = {"build/data"},
     .files = {"work/texture"},
     .executable = "build/plimsett",
     .expected = "build/data"},
    {.name = "AnUnrelatedTextureFolderIsNoDataFolder",
     .folders = {"work/texture/stone"},
     .dataFolders = {"build/data"},
     .files = {"work/texture/brick.bmp", "work/texture/notes.txt"},
     .executable = "build/plimsett",
     .expected = "build/data"},
    {.name = "AFolderNamedLikeATextureIsNoTexture",
     .folders = {"work/texture/wood5.bmp", "work/texture/Exit.bmp"},
     .dataFolders = {"build/data"},
     .executable = "build/plimsett",
     .expected = "build/data"},
    {.name = "ACandidateWithoutTexturesIsPassedOver",
     .folders = {"work", "prefix/bin/data/texture"},
     .dataFolders = {"prefix/share/plimsett"},
     .executable = "prefix/bin/plimsett",
     .expected = "prefix/share/plimsett"},
    {.name = "NoneFoundStays",
     .folders = {"work/texture", "alone", "share/plimsett/texture"},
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
    for (const char* folder : c.dataFolders) {
        for (const char* texture : kTextureFiles) {
            fs::create_directories((root / folder / texture).parent_path());
            ASSERT_TRUE(WriteText((root / folder / texture).string(), "BM"));
        }
    }
    for (const char* file : c.files) {
        ASSERT_TRUE(WriteText((root / file).string(), "not the game's"));
    }
    const std::string found =
        FindDataFolder((root / c.working).string(), (root / c.executable).string(),
                       {kTextureFiles.data(), kTextureFiles.size()});
    EXPECT_EQ(found, *c.expected ? (root / c.expected).string() : "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataFolder, testing::ValuesIn(kCases), CaseName());

}  // namespace
