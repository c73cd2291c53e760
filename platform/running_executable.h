// Where the running program's own file is, from each operating system's
// record of it (data_folder_posix.cpp, data_folder_windows.cpp), for the
// data-folder search they share.
#pragma once

#include <filesystem>

// The executable's absolute path, links resolved; empty when the system will not say.
std::filesystem::path RunningExecutable();
