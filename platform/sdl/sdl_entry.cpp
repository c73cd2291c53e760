// The game's entry on the real desktop: the libraries silenced, the working
// directory made a data folder, the display-mode watchdog and the check for a
// desktop, SDL and the sound device set up before GameMain runs, and SDL shut
// down when it returns, which also gives the display back its desktop mode.
// Nothing in the program calls exit().
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_endings.h"

int main(int, char**) {
    SilenceLibraries();
    MoveToDataFolder();
    SDL_SetMainReady();
    // Before anything makes a thread or an X connection.
    StartModeWatchdog();
    CatchQuittingSignals();  // before SDL's, and before the first box
    CatchLostDisplay();      // the start-up question's box has an X connection of its own
    if (!FindGraphicalDesktop()) {
        std::fprintf(stderr, "%s\n", kNoDesktopText);
        SDL_Quit();
        return kNoDesktopStatus;
    }
    // Opened once, before anything plays, so that no play waits on the device.
    OpenSoundDevice(ProgramWaveFiles());
    const int status = GameMain(nullptr, nullptr, "", 0);
    SDL_Quit();
    return status;
}
