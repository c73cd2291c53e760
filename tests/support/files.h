// Whole files for tests: bytes and text written and read back, and
// temporary folders that are removed again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// False when the file cannot be written whole.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool WriteText(const std::string& path, const std::string& text);

// The file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// A new, empty folder of its own under the system's temporary folder (or under
// `base`), removed with everything in it when the record goes. `path` is empty
// if none could be made.
struct ScopedTempFolder {
    ScopedTempFolder();
    explicit ScopedTempFolder(const std::filesystem::path& base);
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    std::filesystem::path path;
};
