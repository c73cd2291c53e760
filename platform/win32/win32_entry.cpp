// The game's entry on Windows: the command line answered on the console it
// was started from, the working directory made a data folder, the display
// mode given back on a crash, XInput's pads, and the millisecond sleeps the
// pace needs; then GameMain. Nothing in the program calls exit().
#include <windows.h>
// mmsystem.h needs windows.h before it.
#include <mmsystem.h>

#include <cstdio>

#include "platform/command_line.h"
#include "platform/file_options.h"
#include "platform/platform.h"
#include "platform/program_entry.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_controllers.h"

namespace {

bool HasStream(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A windowed program has no console of its own: its answers go where its
// output was sent (a file, a pipe) or else to the console of whoever started it.
void WriteToStartingConsole() {
    const bool out = HasStream(STD_OUTPUT_HANDLE);
    const bool err = HasStream(STD_ERROR_HANDLE);
    if ((out && err) || AttachConsole(ATTACH_PARENT_PROCESS) == FALSE) {
        return;
    }
    if (!out) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!err) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        WriteToStartingConsole();
    }
    // Answered before anything else: no window, no box.
    if (int status = 0; !TakeGameCommandLine(argc, argv, "on Windows", "", status)) {
        return status;
    }
    MoveToDataFolder(ProgramTextureFiles());
    CatchCrashes();
    StartControllers();
    timeBeginPeriod(1);  // the pace sleeps to the millisecond
    const int status = GameMain(nullptr, nullptr, "", 0);
    timeEndPeriod(1);
    return ReplayEnd(status);
}
