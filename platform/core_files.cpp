// Whether a crash's core would land in the working folder, from the kernel's
// core pattern; turning them off there is each system's own (core_files_posix.cpp,
// core_files_windows.cpp).
#include "platform/core_files.h"

bool CoreFilesLandInWorkingFolder(std::string_view corePattern) {
    return corePattern.empty() || (corePattern.front() != '|' && corePattern.front() != '/');
}
