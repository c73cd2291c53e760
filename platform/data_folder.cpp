// Where the game's files are: before GameMain, each program's entry makes the
// working directory a data folder, so the game can go on reading its textures
// and clips by relative names wherever the player started it.
#include <limits.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core_files.h"
#include "platform/program_entry.h"

namespace fs = std::filesystem;

namespace {

// The data folders that can belong to an executable, relative to its own
// folder: the build tree's, beside a built binary; an install's, beside its
// bin/; Debian's, beside /usr/games.
constexpr const char* kBesideExecutable[] = {"data", "../share/plimsett",
                                             "../share/games/plimsett"};

// One of the program's own textures is enough: the game plays with any one of
// them, and a user's folder that happens to have a "texture" folder of its own
// holds none of them by name.
bool HoldsTextures(const fs::path& folder, TextureFiles textures) {
    for (std::size_t i = 0; i < textures.count; ++i) {
        std::error_code error;
        if (fs::is_regular_file(folder / textures.names[i], error)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string FindDataFolder(const std::string& workingFolder, const std::string& executable,
                           TextureFiles textures) {
    if (HoldsTextures(workingFolder, textures)) {
        return {};
    }
    const fs::path home = fs::path(executable).parent_path();
    for (const char* relative : kBesideExecutable) {
        const fs::path candidate = (home / relative).lexically_normal();
        if (HoldsTextures(candidate, textures)) {
            return candidate.string();
        }
    }
    return {};
}

void MoveToDataFolder(TextureFiles textures) {
    KeepCoreFilesOutOfWorkingFolder();  // the data folder is no place for one
    // The kernel's own record of the running file, symbolic links resolved: a
    // link in PATH or a relative start still leads to the real install. Read
    // with readlink itself: std::filesystem::read_symlink here left
    // LeakSanitizer's exit-time tracer crashing after long headless runs.
    std::string executable(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", executable.data(), executable.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= executable.size()) {
        return;
    }
    executable.resize(static_cast<std::size_t>(length));
    const std::string folder = FindDataFolder(".", executable, textures);
    if (!folder.empty()) {
        std::error_code error;
        fs::current_path(folder, error);  // a folder that cannot be entered: start where we are
    }
}
