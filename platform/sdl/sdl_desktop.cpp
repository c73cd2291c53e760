// Whether there is a desktop to play on. Without DISPLAY and WAYLAND_DISPLAY,
// SDL falls back to its offscreen driver, where the game would run unseen
// until killed; only a driver the player named is taken as it is.
#include <SDL.h>

#include <cstring>

#include "platform/sdl/sdl_desktop.h"
#include "platform/sdl/sdl_quiet.h"

bool FindGraphicalDesktop() {
    const char* chosenDriver = SDL_getenv("SDL_VIDEODRIVER");
    if (chosenDriver != nullptr && chosenDriver[0] != '\0') {
        return true;
    }
    // Quietly: the player is to read one line.
    const bool started = StartVideoQuietly();
    if (!started) {
        return false;  // not even SDL's fallbacks
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool desktop = driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
                         std::strcmp(driver, "dummy") != 0;
    // Kept to that driver: a desktop gone before the window's video start then
    // fails that start instead of falling back to offscreen.
    if (desktop) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    }
    // Video starts again with the window class, which must set the X11 class first.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return desktop;
}
