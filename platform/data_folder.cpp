// Where the game's files are: before GameMain, each program's entry makes the
// working directory a data folder, so the game can go on reading its textures
// and clips by relative names wherever the player started it.
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core_files.h"
#include "platform/program_entry.h"
#include "platform/running_executable.h"

namespace fs = std::filesystem;

namespace {

// The data folders that can belong to an executable, relative to its own
// folder: the build tree's and a Windows install's, beside the binary; an
// install's, beside its bin/; Debian's, beside /usr/games.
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

// Paths kept as paths: on Windows a wide name survives where a narrow string
// would lose what the code page cannot spell.
fs::path FindDataFolderPath(const fs::path& workingFolder, const fs::path& executable,
                            TextureFiles textures) {
    if (HoldsTextures(workingFolder, textures)) {
        return {};
    }
    const fs::path home = executable.parent_path();
    for (const char* relative : kBesideExecutable) {
        const fs::path candidate = (home / relative).lexically_normal();
        if (HoldsTextures(candidate, textures)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

std::string FindDataFolder(const std::string& workingFolder, const std::string& executable,
                           TextureFiles textures) {
    return FindDataFolderPath(workingFolder, executable, textures).string();
}

void MoveToDataFolder(TextureFiles textures) {
    KeepCoreFilesOutOfWorkingFolder();  // the data folder is no place for one
    const fs::path executable = RunningExecutable();
    if (executable.empty()) {
        return;
    }
    const fs::path folder = FindDataFolderPath(".", executable, textures);
    if (!folder.empty()) {
        std::error_code error;
        fs::current_path(folder, error);  // a folder that cannot be entered: start where we are
    }
}
