// ScopedDataFolder: makes the folder, moves into it, and on the way out goes
// back before the folder is removed.
#include "tests/support/data_folder.h"

#include <gtest/gtest.h>

ScopedDataFolder::ScopedDataFolder() : ScopedDataFolder(std::filesystem::temp_directory_path()) {}

ScopedDataFolder::ScopedDataFolder(const std::filesystem::path& base)
    : temporary(base), folder(temporary.path), previous(std::filesystem::current_path()) {
    if (folder.empty()) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return;
    }
    std::filesystem::current_path(folder);
}

ScopedDataFolder::~ScopedDataFolder() {
    std::filesystem::current_path(previous);
}

void ScopedDataFolder::Write(const std::string& relativePath,
                             const std::vector<std::uint8_t>& bytes) const {
    const std::filesystem::path path = folder / relativePath;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WriteBytes(path.string(), bytes)) << relativePath;
}
