// The Wayland connection under an SDL window. Apart from the rest of the
// backend: SDL_syswm.h brings in Xlib's headers, whose macros (None, for one)
// clash with the platform's names.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/sdl_wayland.h"

wl_display* WaylandDisplayOf(SDL_Window* sdlWindow) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (sdlWindow == nullptr || SDL_GetWindowWMInfo(sdlWindow, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_WAYLAND) {
        return nullptr;
    }
    return info.info.wl.display;
}
