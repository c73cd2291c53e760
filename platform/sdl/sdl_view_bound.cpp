// The game's window never grows past what the desktop can show: another
// program may resize it at will (no window manager stands between them on a
// bare X server), and the drawing buffers follow the window's size, so an
// unbounded one costs gigabytes and then crashes the rasterizer. On X11 the
// game takes other clients' resizes over (ResizeRedirect): the server
// asks the game instead of resizing, so no frame is ever drawn at a size past
// the bound, windowed or fullscreen.
#include <SDL.h>

#include <algorithm>

#include "platform/sdl/sdl_backend.h"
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

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

void HintViewBound(PlatformWindow& window) {
    int width = 0;
    int height = 0;
    ViewBound(width, height);
    // A window manager keeps to this; without one the redirection holds.
    SDL_SetWindowMaximumSize(window.sdlWindow, width, height);
}

// Only one client may take the resizes over; where another already has, the
// refusal is ignored and the bound after the fact still holds. SDL's own
// resizes, made on this same connection, are never redirected.
void RedirectForeignResizes(PlatformWindow& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window.sdlWindow, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) {
        return;
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // the requests reach the queue this way
    XSync(display, False);
    auto* const previous = XSetErrorHandler(IgnoreXError);
    // SDL's own events on the window are kept: the mask is this connection's, and SDL's.
    XSelectInput(display, info.info.x11.window, attributes.your_event_mask | ResizeRedirectMask);
    XSync(display, False);
    XSetErrorHandler(previous);
}

void AnswerForeignResize(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ResizeRequest) {
        return;
    }
    const XResizeRequestEvent& request = message.msg.x11.event.xresizerequest;
    int width = 0;
    int height = 0;
    ViewBound(width, height);
    // As asked, within the bound: a window manager's resizes come this way too.
    XResizeWindow(request.display, request.window,
                  static_cast<unsigned>(std::clamp(request.width, 1, width)),
                  static_cast<unsigned>(std::clamp(request.height, 1, height)));
    XFlush(request.display);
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
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window.sdlWindow, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        XResizeWindow(info.info.x11.display, info.info.x11.window, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
        XFlush(info.info.x11.display);
    }
    return true;
}
