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

// How often the game looks whether a window manager started or ended: one
// that ends says nothing to its clients.
constexpr Uint64 kManagerCheckMs = 250;

// Every window manager holds SubstructureRedirect on the root: that is what
// makes it one, and the server tells any client who selected what.
bool ManagerRuns(Display* display, Window root) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, root, &attributes) != 0 &&
           (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

// How the takeover stands after FollowWindowManager: held; refused (another
// client holds it); given back just now, or gone before, to a window manager.
enum class Takeover { Held, Refused, GivenBack, Gone };

// Takes the resizes over where no window manager runs, and gives them back
// where one does. Only one client may take them over; where another already
// has, the refusal is ignored and the bound after the fact still holds. SDL's
// own resizes, made on this same connection, are never redirected.
Takeover FollowWindowManager(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return Takeover::Gone;  // the window with it
    }
    const bool managed = ManagerRuns(display, attributes.root);
    const long mask = managed ? attributes.your_event_mask & ~ResizeRedirectMask
                              : attributes.your_event_mask | ResizeRedirectMask;
    if (mask != attributes.your_event_mask) {
        XSync(display, False);
        auto* const previous = XSetErrorHandler(IgnoreXError);
        // SDL's own events on the window are kept: the mask is this connection's, and SDL's.
        XSelectInput(display, window, mask);
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    if (!managed) {
        XWindowAttributes now;
        return mask == attributes.your_event_mask ||
                       (XGetWindowAttributes(display, window, &now) != 0 &&
                        (now.your_event_mask & ResizeRedirectMask) != 0)
                   ? Takeover::Held
                   : Takeover::Refused;
    }
    return (attributes.your_event_mask & ResizeRedirectMask) != 0 ? Takeover::GivenBack
                                                                  : Takeover::Gone;
}

}  // namespace

bool X11WindowInfo(SDL_Window* sdlWindow, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return sdlWindow != nullptr && SDL_GetWindowWMInfo(sdlWindow, &info) == SDL_TRUE &&
           info.subsystem == SDL_SYSWM_X11;
}

bool RealWindowSize(SDL_Window* sdlWindow, int& width, int& height) {
    SDL_SysWMinfo info;
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned realWidth = 0;
    unsigned realHeight = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!X11WindowInfo(sdlWindow, info) ||
        XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &realWidth,
                     &realHeight, &border, &depth) == 0) {
        return false;
    }
    width = static_cast<int>(realWidth);
    height = static_cast<int>(realHeight);
    return true;
}

void HintViewBound(PlatformWindow& window) {
    int width = 0;
    int height = 0;
    ViewBound(width, height);
    // A window manager keeps to this, one that starts after the game too.
    SDL_SetWindowMaximumSize(window.sdlWindow, width, height);
}

void RedirectForeignResizes(PlatformWindow& window) {
    SDL_SysWMinfo info;
    if (!X11WindowInfo(window.sdlWindow, info)) {
        return;
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // the requests reach the queue this way
    window.resizesTaken =
        FollowWindowManager(info.info.x11.display, info.info.x11.window) == Takeover::Held;
    window.managerCheckDue = SDL_GetTicks64() + kManagerCheckMs;
}

void KeepResizesFollowingManager() {
    PlatformWindow& window = sdlBackend.window;
    SDL_SysWMinfo info;
    if (window.managerCheckDue == 0 || SDL_GetTicks64() < window.managerCheckDue ||
        !X11WindowInfo(window.sdlWindow, info)) {
        return;
    }
    window.resizesTaken =
        FollowWindowManager(info.info.x11.display, info.info.x11.window) == Takeover::Held;
    window.managerCheckDue = SDL_GetTicks64() + kManagerCheckMs;
}

void AnswerForeignResize(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) {
        return;
    }
    const XEvent& event = message.msg.x11.event;
    if (event.type != ResizeRequest) {
        return;
    }
    const XResizeRequestEvent& request = event.xresizerequest;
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
            XWithdrawWindow(request.display, request.window,
                            XScreenNumberOfScreen(XDefaultScreenOfDisplay(request.display)));
            XMapWindow(request.display, request.window);
            XFlush(request.display);
            return;
        case Takeover::Gone:
            // Asked before the takeover went, and now the manager's to carry
            // out; a window taken in anew gets its size from the manager.
            return;
    }
    int width = 0;
    int height = 0;
    ViewBound(width, height);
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
    if (X11WindowInfo(window.sdlWindow, info)) {
        XResizeWindow(info.info.x11.display, info.info.x11.window, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
        XFlush(info.info.x11.display);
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
