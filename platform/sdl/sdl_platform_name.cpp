// PlatformName on the SDL backend: the system, SDL's version and the video
// driver the game runs on (before the window, the one it will start).
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_wayland.h"

std::string PlatformName() {
    SDL_version version{};
    SDL_GetVersion(&version);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        driver = WaylandNative() ? "wayland" : asked != nullptr ? asked : "x11";
    }
    return std::string(SDL_GetPlatform()) + ", SDL " + std::to_string(version.major) + "." +
           std::to_string(version.minor) + "." + std::to_string(version.patch) + ", " + driver;
}
