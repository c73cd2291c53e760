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

// As on the other desktops, but for where the game runs and its manual.
constexpr const char* kUsage =
    "Usage: plimsett [--record FILE | --replay FILE]\n"
    "       plimsett --help | --version\n"
    "Rally a ball down a rolling tunnel against the computer: a three-dimensional\n"
    "paddle-and-ball game for one player, on Windows.\n"
    "\n"
    "  --record FILE  play as usual and record the game into FILE as it goes;\n"
    "                 'plimsett-headless FILE' plays it back and checks that it\n"
    "                 plays the same (status 3 where it does not)\n"
    "  --replay FILE  show a recorded game in the window at the game's pace;\n"
    "                 Escape or closing the window ends it; status 3 if it\n"
    "                 did not play as recorded\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Keys: the arrows push the paddle; Escape brings up the menu, where Up and\n"
    "Down move the highlight and Enter chooses.\n";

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
    const CommandLineOutcome command = ReadCommandLine(
        argc, argv, {"plimsett", kUsage, nullptr, kGameFileOptions}, stdout, stderr);
    if (!command.run) {
        return command.status;
    }
    // Before the data folder becomes the working one: the file is where the player named it.
    if (!TakeGameFileOption(command)) {
        return kRefusedArgumentsStatus;
    }
    MoveToDataFolder(ProgramTextureFiles());
    CatchCrashes();
    StartControllers();
    timeBeginPeriod(1);  // the pace sleeps to the millisecond
    const int status = GameMain(nullptr, nullptr, "", 0);
    timeEndPeriod(1);
    return ReplayEnd(status);
}
