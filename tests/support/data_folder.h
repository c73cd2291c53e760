// A fresh temporary folder that is the working directory for one test, so
// files can be read by the relative names the game uses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"

struct ScopedDataFolder {
    // Made under the system's temporary folder, or under `base`.
    ScopedDataFolder();
    explicit ScopedDataFolder(const std::filesystem::path& base);
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    // Writes a file under the folder, making its parent folders.
    void Write(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) const;

    ScopedTempFolder temporary;  // removed after the destructor has gone back
    std::filesystem::path folder;
    std::filesystem::path previous;
};
