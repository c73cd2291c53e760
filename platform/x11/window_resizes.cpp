// The game window's size at the X server: the resizes of other clients taken
// over where nothing else stands between them and the game, and the sizes the
// server itself reports.
#include "platform/x11/window_resizes.h"

#include <X11/Xlib.h>

namespace {

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Every window manager holds SubstructureRedirect on the root: that is what
// makes it one, and the server tells any client who selected what.
bool ManagerRuns(Display* display, Window root) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, root, &attributes) != 0 &&
           (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

}  // namespace

// Only one client may take the resizes over; where another already has, the
// refusal is ignored and the bound after the fact still holds.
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
        // The mask is this connection's, and SDL's.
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

void TakeInAnew(Display* display, Window window) {
    XWithdrawWindow(display, window, XScreenNumberOfScreen(XDefaultScreenOfDisplay(display)));
    XMapWindow(display, window);
    XFlush(display);
}

bool ReadForeignResize(const XEvent& event, ForeignResize& request) {
    if (event.type != ResizeRequest) {
        return false;
    }
    const XResizeRequestEvent& asked = event.xresizerequest;
    request = {asked.display, asked.window, asked.width, asked.height};
    return true;
}

bool ReadRealSize(const XEvent& event, Window window, int& width, int& height) {
    // Sent by another client (send_event): an announcement, not the size.
    if (event.type != ConfigureNotify || event.xconfigure.send_event != False ||
        event.xconfigure.event != event.xconfigure.window || event.xconfigure.window != window) {
        return false;
    }
    width = event.xconfigure.width;
    height = event.xconfigure.height;
    return true;
}

bool XWindowSize(Display* display, Window window, int& width, int& height) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned realWidth = 0;
    unsigned realHeight = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (XGetGeometry(display, window, &root, &x, &y, &realWidth, &realHeight, &border, &depth) ==
        0) {
        return false;
    }
    width = static_cast<int>(realWidth);
    height = static_cast<int>(realHeight);
    return true;
}

void ResizeXWindow(Display* display, Window window, int width, int height) {
    XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display);
}
