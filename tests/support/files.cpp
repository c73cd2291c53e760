// The tests' file helpers, on the standard streams and mkdtemp.
#include "tests/support/files.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

// Replaces a file that is already there. If it cannot be opened, the stream is already in a failed
// state, the write does nothing and the result is false.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps CR and LF bytes as given.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScopedTempFolder::ScopedTempFolder() : ScopedTempFolder(std::filesystem::temp_directory_path()) {}

ScopedTempFolder::ScopedTempFolder(const std::filesystem::path& base) {
    // mkdtemp overwrites the six X in place, so it needs a writable string, which then holds the
    // real name.
    std::string pattern = (base / "plimsett-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        path = pattern;
    }
}

ScopedTempFolder::~ScopedTempFolder() {
    if (!path.empty()) {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}
