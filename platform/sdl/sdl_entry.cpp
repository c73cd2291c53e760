// The game's entry on the real desktop: the libraries silenced, the working
// directory made a data folder, SDL and the sound device set up before
// GameMain runs, and SDL shut down when it returns, which also gives the
// display back its desktop mode. Nothing in the program calls exit().
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

int main(int, char**) {
    SilenceLibraries();
    MoveToDataFolder();
    SDL_SetMainReady();
    // Opened once, before anything plays, so that no play waits on the device.
    OpenSoundDevice(ProgramWaveFiles());
    const int status = GameMain(nullptr, nullptr, "", 0);
    SDL_Quit();
    return status;
}
