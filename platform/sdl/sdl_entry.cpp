// The game's entry on the real desktop: the display-mode watchdog, the check
// for a desktop, and the sound device come before GameMain runs; SDL is shut
// down when it returns, which also gives the display back its desktop mode.
// Nothing in the program calls exit().
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_endings.h"

int main(int, char**) {
    SDL_SetMainReady();
    // First, while the process has one thread and no X connection.
    StartModeWatchdog();
    CatchLostDisplay();  // the start-up question's box has an X connection of its own
    if (!FindGraphicalDesktop()) {
        std::fprintf(stderr, "%s\n", kNoDesktopText);
        SDL_Quit();
        return kNoDesktopStatus;
    }
    // Opened once, before anything plays, so that no play waits on the device.
    OpenSoundDevice();
    const int status = GameMain(nullptr, nullptr, "", 0);
    SDL_Quit();
    return status;
}
