// Mesa's shader cache, kept from printing. Mesa 22.3 caches in a folder it
// makes if needed: MESA_SHADER_CACHE_DIR (or the older MESA_GLSL_CACHE_DIR),
// else XDG_CACHE_HOME (taken even when empty), else .cache in the home folder
// of the user's password entry; in each, a folder named for the kind of
// cache. Either folder that is not a directory or cannot be made costs a line
// on standard error ("Cannot use /dev/null for shader cache ..."), and the
// cache is off for the run. A home folder that does not exist turns it off
// without a word.
#include "platform/shader_cache.h"

#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Mesa's reading of a yes-or-no variable: anything else is its default, no.
bool MesaYes(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr) {
        return false;
    }
    for (const char* yes : {"1", "true", "y", "yes"}) {
        if (strcasecmp(value, yes) == 0) {
            return true;
        }
    }
    return false;
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

enum class Folder { There, Makeable, Unusable };

// As Mesa's making of it would end. Tried and undone: whether a folder can be
// made is the file system's to say (root on /proc is refused whatever the
// permissions), and the cache stays Mesa's to make.
Folder LookAt(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        return S_ISDIR(status.st_mode) ? Folder::There : Folder::Unusable;
    }
    if (mkdir(path.c_str(), 0755) != 0) {
        return Folder::Unusable;
    }
    rmdir(path.c_str());
    return Folder::Makeable;
}

// The password entry's home folder; empty when there is none.
std::string HomeFolder() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || entry.pw_dir == nullptr) {
        return {};
    }
    return entry.pw_dir;
}

}  // namespace

void KeepShaderCacheQuiet() {
    // Off already, or the player's own older word for it, which Mesa reads.
    if (MesaYes("MESA_SHADER_CACHE_DISABLE") || std::getenv("MESA_GLSL_CACHE_DISABLE") != nullptr) {
        return;
    }
    std::string base;
    if (const char* named = std::getenv("MESA_SHADER_CACHE_DIR")) {
        base = named;
    } else if (const char* older = std::getenv("MESA_GLSL_CACHE_DIR")) {
        base = older;
    } else if (const char* cache = std::getenv("XDG_CACHE_HOME")) {
        base = cache;
    } else {
        const std::string home = HomeFolder();
        if (!IsFolder(home)) {
            return;  // Mesa gives up quietly
        }
        base = home + "/.cache";
    }
    const char* kind = MesaYes("MESA_DISK_CACHE_SINGLE_FILE") ? "mesa_shader_cache_sf"
                       : MesaYes("MESA_DISK_CACHE_DATABASE")  ? "mesa_shader_cache_db"
                                                              : "mesa_shader_cache";
    const Folder outer = LookAt(base);
    const bool usable = outer == Folder::Makeable ||
                        (outer == Folder::There && LookAt(base + "/" + kind) != Folder::Unusable);
    if (!usable) {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    }
}
