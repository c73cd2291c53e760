// Core files turned off where the kernel would write them into the working folder.
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "platform/core_files.h"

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
