// On X11 the view follows the size the window really has: the one in the X
// server's own ConfigureNotify events. SDL also reports sizes it asked for,
// and a window manager announces sizes in events of its own making, before (or
// instead of) the resize landing; a view of such a size leaves part of the
// window bare or draws past it.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_native_handles.h"
#include "platform/x11/window_resizes.h"
// Last: Xlib's macros (None, Success, ...) would clash with names above.
#include <SDL_syswm.h>

namespace {

constexpr std::uintptr_t kSizeRestored = 0;
constexpr std::uintptr_t kSizeMaximised = 2;

}  // namespace

void LearnRealSize(PlatformWindow& window) {
    if (!RealWindowSize(window.sdlWindow, window.realWidth, window.realHeight)) {
        return;
    }
    // Later sizes come with the server's events, which reach the queue this way.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    window.x11 = true;
    window.realSizeNew = true;
}

void NoteRealSize(const SDL_SysWMmsg& message) {
    PlatformWindow& window = sdlBackend.window;
    if (!window.x11 || message.subsystem != SDL_SYSWM_X11) {
        return;
    }
    const X11Window x11 = X11WindowOf(window.sdlWindow);
    if (x11.display == nullptr ||
        !ReadRealSize(message.msg.x11.event, x11.window, window.realWidth, window.realHeight)) {
        return;
    }
    window.realSizeNew = true;
}

bool TellRealSize() {
    PlatformWindow& window = sdlBackend.window;
    if (!window.x11 || window.sdlWindow == nullptr) {
        return false;
    }
    if (!window.realSizeNew) {
        return true;
    }
    window.realSizeNew = false;
    int width = window.realWidth;
    int height = window.realHeight;
    // Past the bound: the window is set back, and the view never follows it there.
    BoundViewSize(window, width, height);
    if (width == window.toldWidth && height == window.toldHeight) {
        return true;
    }
    window.toldWidth = width;
    window.toldHeight = height;
    PostSizeMessage(width, height);
    return true;
}

void PostSizeMessage(int width, int height) {
    PlatformWindow& window = sdlBackend.window;
    const std::uintptr_t sizeKind =
        (SDL_GetWindowFlags(window.sdlWindow) & SDL_WINDOW_MAXIMIZED) != 0 ? kSizeMaximised
                                                                           : kSizeRestored;
    sdlBackend.messages.push_back(
        {&window, MessageKind::Size, sizeKind,
         static_cast<std::intptr_t>(
             PackWords(static_cast<std::uintptr_t>(width), static_cast<std::uintptr_t>(height)))});
}
