// The tests' file helpers, on the standard streams and std::filesystem.
#include "tests/support/files.h"

#include <fstream>
#include <random>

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

// In blocks: the tests' own code is unoptimised, and a byte at a time through
// an iterator cost the texture tests a third of their time.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    std::vector<char> block(std::size_t{1} << 16);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        bytes.insert(bytes.end(), block.begin(), block.begin() + in.gcount());
    }
    return bytes;
}

ScopedTempFolder::ScopedTempFolder() : ScopedTempFolder(std::filesystem::temp_directory_path()) {}

// A name no other folder has: create_directory makes it only if it is new.
ScopedTempFolder::ScopedTempFolder(const std::filesystem::path& base) {
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int tries = 0; tries < 100; ++tries) {
        const std::filesystem::path candidate =
            base / ("plimsett-" + std::to_string(names() % 1000000000));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         error);  // as private as mkdtemp's
            path = candidate;
            return;
        }
        if (error) {
            return;  // no folder can be made there at all
        }
    }
}

ScopedTempFolder::~ScopedTempFolder() {
    if (!path.empty()) {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}
