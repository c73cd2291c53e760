// Core files kept out of the game's data folder: the game works there, and a
// crash would otherwise leave a core of hundreds of megabytes among its files.
#pragma once

#include <string_view>

// True when the kernel's core pattern writes a crash's core into the working
// folder (a plain name, as Debian's default "core"); false when it goes to a
// collector ("|...") or a folder someone chose ("/...").
bool CoreFilesLandInWorkingFolder(std::string_view corePattern);

// Turns this process's core files off (its soft limit to 0) when they would land
// in the working folder; a core sent elsewhere is left as the system set it.
// Windows writes none there: nothing to turn off.
void KeepCoreFilesOutOfWorkingFolder();
