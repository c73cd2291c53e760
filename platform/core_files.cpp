// Whether a crash's core would land in the working folder, and turning it off there.
#include "platform/core_files.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

bool CoreFilesLandInWorkingFolder(std::string_view corePattern) {
    return corePattern.empty() || (corePattern.front() != '|' && corePattern.front() != '/');
}

void KeepCoreFilesOutOfWorkingFolder() {
    std::ifstream file("/proc/sys/kernel/core_pattern");
    std::string pattern;
    if (!file || !std::getline(file, pattern) || !CoreFilesLandInWorkingFolder(pattern)) {
        return;  // unknown, or sent where the system chose
    }
    rlimit limit{};
    if (getrlimit(RLIMIT_CORE, &limit) == 0 && limit.rlim_cur != 0) {
        limit.rlim_cur = 0;  // the hard limit stays: a player may raise it again
        setrlimit(RLIMIT_CORE, &limit);
    }
}
