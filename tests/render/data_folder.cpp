// ScopedDataFolder: makes the folder, moves into it, and on the way out goes
// back and removes it.
#include "tests/render/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/render/dib_fixtures.h"

// Gives a test its own empty folder as working directory, so relative names used by the test and
// the code under test resolve there. The old directory is saved before the move, and Write is
// meant for calls while the object lives.
ScopedDataFolder::ScopedDataFolder() : ScopedDataFolder(std::filesystem::temp_directory_path()) {}

ScopedDataFolder::ScopedDataFolder(const std::filesystem::path& base)
    : previous(std::filesystem::current_path()) {
    std::string pattern = (base / "plimsett-XXXXXX").string();
    // mkdtemp overwrites the six X characters in the string itself. On failure folder stays empty,
    // which tells the destructor to remove nothing.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return;
    }
    folder = pattern;
    std::filesystem::current_path(folder);
}

ScopedDataFolder::~ScopedDataFolder() {
    std::filesystem::current_path(previous);
    if (!folder.empty()) {
        std::filesystem::remove_all(folder);
    }
}

void ScopedDataFolder::Write(const std::string& relativePath,
                             const std::vector<std::uint8_t>& bytes) const {
    const std::filesystem::path path = folder / relativePath;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WriteBytes(path.string(), bytes)) << relativePath;
}
