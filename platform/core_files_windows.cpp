// Core files on Windows: nothing to turn off. A crash goes to Windows Error
// Reporting, which writes a dump only where it is set to (LocalDumps, in a
// folder of its own such as %LOCALAPPDATA%\CrashDumps), never into the
// program's working folder.
#include "platform/core_files.h"

void KeepCoreFilesOutOfWorkingFolder() {}
