// The game's window never grows past what the desktop can show: another
// program may resize it at will, and the drawing buffers follow the window's
// size, so an unbounded one costs gigabytes and then crashes the rasterizer.
// A window manager keeps to the largest size the window hints. Where none
// runs, nothing stands between the game and other clients, so on X11 the game
// takes their resizes over (ResizeRedirect): the server asks the game instead
// of resizing, so no frame is ever drawn at a size past the bound, windowed or
// fullscreen. Under a window manager the takeover is dropped: the manager's
// own resizes of the window would come back to the game and never land. A
// manager that starts or ends while the game runs is followed.
#include <SDL.h>

#include <algorithm>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_native_handles.h"
#include "platform/x11/window_resizes.h"
// Last: Xlib's macros (None, Success, ...) would clash with names above.
#include <SDL_syswm.h>

namespace {

// At most this on a side, whatever the desktop: past it the drawing buffers
// alone reach hundreds of megabytes.
constexpr int kMaxViewSide = 8192;

// The desktop: every display together, at most kMaxViewSide on a side.
void ViewBound(int& width, int& height) {
    SDL_Rect desktop{0, 0, 0, 0};
    const int displays = SDL_GetNumVideoDisplays();
    for (int index = 0; index < displays; ++index) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(index, &bounds) == 0) {
            SDL_UnionRect(&desktop, &bounds, &desktop);
        }
    }
    // No display known: the cap alone.
    width = desktop.w > 0 ? std::min(desktop.w, kMaxViewSide) : kMaxViewSide;
    height = desktop.h > 0 ? std::min(desktop.h, kMaxViewSide) : kMaxViewSide;
}

// How often the game looks whether a window manager started or ended: one
// that ends says nothing to its clients.
constexpr Uint64 kManagerCheckMs = 250;

}  // namespace

bool RealWindowSize(SDL_Window* sdlWindow, int& width, int& height) {
    const X11Window x11 = X11WindowOf(sdlWindow);
    return x11.display != nullptr && XWindowSize(x11.display, x11.window, width, height);
}

void HintViewBound(PlatformWindow& window) {
    int width = 0;
    int height = 0;
    ViewBound(width, height);
    // A window manager keeps to this, one that starts after the game too.
    SDL_SetWindowMaximumSize(window.sdlWindow, width, height);
}

void RedirectForeignResizes(PlatformWindow& window) {
    const X11Window x11 = X11WindowOf(window.sdlWindow);
    if (x11.display == nullptr) {
        return;
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // the requests reach the queue this way
    window.resizesTaken = FollowWindowManager(x11.display, x11.window) == Takeover::Held;
    window.managerCheckDue = SDL_GetTicks64() + kManagerCheckMs;
}

void KeepResizesFollowingManager() {
    PlatformWindow& window = sdlBackend.window;
    if (window.managerCheckDue == 0 || SDL_GetTicks64() < window.managerCheckDue) {
        return;
    }
    const X11Window x11 = X11WindowOf(window.sdlWindow);
    if (x11.display == nullptr) {
        return;
    }
    window.resizesTaken = FollowWindowManager(x11.display, x11.window) == Takeover::Held;
    window.managerCheckDue = SDL_GetTicks64() + kManagerCheckMs;
}

void AnswerForeignResize(const SDL_SysWMmsg& message) {
    ForeignResize request;
    if (message.subsystem != SDL_SYSWM_X11 || !ReadForeignResize(message.msg.x11.event, request)) {
        return;
    }
    const Takeover takeover = FollowWindowManager(request.display, request.window);
    sdlBackend.window.resizesTaken = takeover == Takeover::Held;
    switch (takeover) {
        case Takeover::Held:
        case Takeover::Refused:
            break;
        case Takeover::GivenBack:
            // A window manager that started since: its resize came here before
            // the game saw it, and it counts the window at a size it does not
            // have. Taken in anew, the window gets the size the manager gives.
            TakeInAnew(request.display, request.window);
            return;
        case Takeover::Gone:
            // Asked before the takeover went, and now the manager's to carry
            // out; a window taken in anew gets its size from the manager.
            return;
    }
    int width = 0;
    int height = 0;
    ViewBound(width, height);
    ResizeXWindow(request.display, request.window, std::clamp(request.width, 1, width),
                  std::clamp(request.height, 1, height));
}

bool BoundViewSize(PlatformWindow& window, int& width, int& height) {
    int maxWidth = 0;
    int maxHeight = 0;
    ViewBound(maxWidth, maxHeight);
    if (width <= maxWidth && height <= maxHeight) {
        return false;
    }
    width = std::min(width, maxWidth);
    height = std::min(height, maxHeight);
    // Straight to the X server rather than through SDL_SetWindowSize, which on
    // a fullscreen window would set its display mode again.
    const X11Window x11 = X11WindowOf(window.sdlWindow);
    if (x11.display != nullptr) {
        ResizeXWindow(x11.display, x11.window, width, height);
    }
    return true;
}

void HoldDrawingPastBound() {
    PlatformWindow& window = sdlBackend.window;
    const SDL_GLContext context = sdlBackend.renderingContext.glContext;
    int width = 0;
    int height = 0;
    if (window.resizesTaken || context == nullptr ||
        !RealWindowSize(window.sdlWindow, width, height)) {
        return;  // within the bound at every moment, or nothing to draw with
    }
    int maxWidth = 0;
    int maxHeight = 0;
    ViewBound(maxWidth, maxHeight);
    const bool past = width > maxWidth || height > maxHeight;
    if (past == window.drawingHeld) {
        return;
    }
    if (past) {
        if (SDL_GL_GetCurrentContext() != context) {
            return;  // nothing drawn anyway
        }
        BoundViewSize(window, width, height);  // and set back
    }
    window.drawingHeld = past;
    SDL_GL_MakeCurrent(window.sdlWindow, past ? nullptr : context);
}
