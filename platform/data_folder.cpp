// Where the game's files are: before GameMain, each backend's entry makes the
// working directory a data folder, so the game can go on reading its textures
// and clips by relative names wherever the player started it.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// The data folders that can belong to an executable, relative to its own
// folder: the build tree's, beside a built binary; an install's, beside its
// bin/; Debian's, beside /usr/games.
constexpr const char* kBesideExecutable[] = {"data", "../share/plimsett",
                                             "../share/games/plimsett"};

bool HoldsTextures(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "texture", error);
}

}  // namespace

std::string FindDataFolder(const std::string& workingFolder, const std::string& executable) {
    if (HoldsTextures(workingFolder)) {
        return {};
    }
    const fs::path home = fs::path(executable).parent_path();
    for (const char* relative : kBesideExecutable) {
        const fs::path candidate = (home / relative).lexically_normal();
        if (HoldsTextures(candidate)) {
            return candidate.string();
        }
    }
    return {};
}

void MoveToDataFolder() {
    // The kernel's own record of the running file, symbolic links resolved: a
    // link in PATH or a relative start still leads to the real install.
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return;
    }
    const std::string folder = FindDataFolder(".", executable.string());
    if (!folder.empty()) {
        fs::current_path(folder, error);  // a folder that cannot be entered: start where we are
    }
}
