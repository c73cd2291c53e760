// The asset generator run as a program: the same bytes on every run (and as the build wrote
// them into the data folder and the icon folder), the icon at each theme size, and a failing
// exit when it cannot write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int RunGenerator(const std::string& arguments) {
    std::string command = std::string("'") + PLIMSETT_ASSETS_EXE + "' " + arguments;
    return std::system(command.c_str());
}

// Every file below `root`, by its path relative to it, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            files[fs::relative(e.path(), root).string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

class Generator : public testing::Test {
  protected:
    void SetUp() override {
        scratch_ = fs::temp_directory_path() / ("plimsett-assets-" + std::to_string(getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
    }
    void TearDown() override { fs::remove_all(scratch_); }
    fs::path scratch_;
};

TEST_F(Generator, WritesTheSameBytesEveryRun) {
    const fs::path first = scratch_ / "first";
    const fs::path second = scratch_ / "second";
    ASSERT_EQ(RunGenerator("'" + first.string() + "'"), 0);
    ASSERT_EQ(RunGenerator("'" + second.string() + "' --contact-sheet '" +
                           (scratch_ / "sheet.png").string() + "'"),
              0);
    std::map<std::string, std::string> a = Contents(first);
    EXPECT_EQ(a.size(), 13u) << "seven textures, five clips, the icon";
    EXPECT_TRUE(a == Contents(second));
    // Exactly the files the build names as its outputs, so that it remakes any one that goes.
    std::istringstream listed(PLIMSETT_DATA_FILES);
    std::vector<std::string> named;
    for (std::string file; listed >> file;) {
        named.push_back(file);
    }
    std::vector<std::string> written;
    for (const auto& [name, bytes] : a) {
        written.push_back(name);
    }
    std::sort(named.begin(), named.end());
    EXPECT_EQ(written, named);
    // The working directory is the build's data folder: the same files, the same bytes.
    for (const auto& [name, bytes] : a) {
        std::ifstream in(name, std::ios::binary);
        EXPECT_TRUE(bytes == std::string(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()))
            << name;
    }
    EXPECT_FALSE(fs::exists(first / "contact-sheet.png"));
    EXPECT_TRUE(fs::exists(scratch_ / "sheet.png"));
}

// The PNG header's size and kind: width, height, bit depth and colour type.
std::string PngHeader(const std::string& bytes) {
    return bytes.size() < 29 ? "" : bytes.substr(16, 10);
}

std::string Header(int size) {
    const char be[] = {0, 0, static_cast<char>(size >> 8), static_cast<char>(size & 0xFF)};
    return std::string(be, 4) + std::string(be, 4) + std::string("\x08\x06", 2);
}

TEST_F(Generator, WritesTheIconAtEveryThemeSizeAsTheBuildDid) {
    ASSERT_EQ(RunGenerator("'" + (scratch_ / "data").string() + "' --icons '" +
                           (scratch_ / "icons").string() + "'"),
              0);
    std::map<std::string, std::string> icons = Contents(scratch_ / "icons");
    EXPECT_TRUE(icons == Contents(PLIMSETT_ICON_DIR));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::string name = side + "x" + side + "/apps/plimsett.png";
        ASSERT_TRUE(icons.contains(name)) << name;
        EXPECT_TRUE(PngHeader(icons[name]) == Header(size))
            << name << ": not 8-bit RGBA of that size";
    }
    EXPECT_EQ(icons.size(), 7u);
    EXPECT_TRUE(icons["256x256/apps/plimsett.png"] == Contents(scratch_ / "data")["plimsett.png"]);
}

TEST_F(Generator, FailsWithoutAFolderOrWhenItCannotWrite) {
    EXPECT_NE(RunGenerator("2>/dev/null"), 0);
    const fs::path blocker = scratch_ / "a-file";
    std::ofstream(blocker) << "not a folder";
    EXPECT_NE(RunGenerator("'" + (blocker / "data").string() + "' 2>/dev/null"), 0);
    EXPECT_NE(RunGenerator("'" + (scratch_ / "data").string() + "' --contact-sheet '" +
                           (blocker / "sheet.png").string() + "' 2>/dev/null"),
              0);
    EXPECT_NE(RunGenerator("'" + (scratch_ / "data").string() + "' --icons '" +
                           (blocker / "icons").string() + "' 2>/dev/null"),
              0);
}

}  // namespace
