// The X11 and Wayland handles under an SDL window. Apart from the rest of the
// backend: SDL_syswm.h brings in Xlib's headers, whose macros (None, for one)
// clash with the platform's names.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/sdl_native_handles.h"

namespace {

bool InfoOf(SDL_Window* sdlWindow, SDL_SYSWM_TYPE subsystem, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return sdlWindow != nullptr && SDL_GetWindowWMInfo(sdlWindow, &info) == SDL_TRUE &&
           info.subsystem == subsystem;
}

}  // namespace

X11Window X11WindowOf(SDL_Window* sdlWindow) {
    SDL_SysWMinfo info{};
    if (!InfoOf(sdlWindow, SDL_SYSWM_X11, info)) {
        return {};
    }
    return {info.info.x11.display, info.info.x11.window};
}

wl_display* WaylandDisplayOf(SDL_Window* sdlWindow) {
    SDL_SysWMinfo info{};
    if (!InfoOf(sdlWindow, SDL_SYSWM_WAYLAND, info)) {
        return nullptr;
    }
    return info.info.wl.display;
}
