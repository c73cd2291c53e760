// The game's entry on the real desktop: the command line answered, the
// libraries silenced, the working directory made a data folder, the
// display-mode watchdog and the check for a desktop, SDL, the sound device and
// the game controllers set up before GameMain runs, and SDL shut down when it
// returns, which also gives the display back its desktop mode.
// With --record or --replay, the file is opened or read first of all, where
// the player started the game. Nothing in the program calls exit().
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>

#include "platform/command_line.h"
#include "platform/file_options.h"
#include "platform/linux_desktop/quitting_signals.h"
#include "platform/platform.h"
#include "platform/program_entry.h"
#include "platform/recording_file.h"
#include "platform/sdl/sdl_controllers.h"
#include "platform/sdl/sdl_desktop.h"
#include "platform/sdl/sdl_quiet.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_wayland.h"
#include "platform/x11/lost_display.h"
#include "platform/x11/mode_watchdog.h"

namespace {

// A recording keeps what it has when the X server goes: it plays back to there.
void KeepRecordingAtLostDisplay() {
    FlushRecordingBeforeExit("the connection to the X server was lost");
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before anything else: no watchdog, no display, no box.
    if (int status = 0; !TakeGameCommandLine(argc, argv, "on an X11 or Wayland desktop",
                                             " See plimsett(6).", status)) {
        return status;
    }
    SilenceLibraries();
    MoveToDataFolder(ProgramTextureFiles());
    SDL_SetMainReady();
    const VideoStart video = ChooseVideoDriver();
    if (video == VideoStart::NoSeat || video == VideoStart::NoDesktop) {
        const bool seat = video == VideoStart::NoSeat;
        std::fprintf(stderr, "%s\n", seat ? kNoSeatText : kNoDesktopText);
        SDL_Quit();
        return seat ? kNoSeatStatus : kNoDesktopStatus;
    }
    // Before anything makes a thread or an X connection; Wayland switches no mode.
    if (video != VideoStart::Wayland) {
        StartModeWatchdog();
    }
    CatchQuittingSignals();  // before SDL's, and before the first box
    WhenDisplayLost(KeepRecordingAtLostDisplay);
    CatchLostDisplay();  // the start-up question's box has an X connection of its own
    if (!FindGraphicalDesktop()) {
        std::fprintf(stderr, "%s\n", kNoDesktopText);
        SDL_Quit();
        return kNoDesktopStatus;
    }
    // Opened once, before anything plays, so that no play waits on the device.
    OpenSoundDevice(ProgramWaveFiles());
    StartControllers();
    const int status = GameMain(nullptr, nullptr, "", 0);
    SDL_Quit();
    return ReplayEnd(status);
}
