// The box's window goes with the box's process, whose connection frees its
// client slot; the game's next connection takes that slot and the server
// gives its first window the box's id. A window manager that is behind still
// unmanages the box then, and does it to the game's new window: openbox sets
// it back to the box's size and place and takes its state away. So after a
// box the game waits until the manager has unmanaged every window that is
// gone: its client list names them until then, and is updated last.
#include "platform/x11/box_settle.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <time.h>

#include <cstdlib>

namespace {

constexpr int kLetGoWaitMs = 2000;  // a manager that never catches up is not waited for longer
constexpr int kPollMs = 10;

int IgnoreError(Display*, XErrorEvent*) {
    return 0;  // a window gone shows as a failed status
}

// Whether the manager still lists a window that no longer exists.
bool ListsGoneWindow(Display* display, Atom clientList) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), clientList, 0, 1L << 16, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return false;
    }
    bool gone = false;
    if (type == XA_WINDOW && format == 32) {
        const auto* windows = reinterpret_cast<const Window*>(data);
        for (unsigned long i = 0; i < count && !gone; ++i) {
            XWindowAttributes attributes;
            gone = XGetWindowAttributes(display, windows[i], &attributes) == 0;
        }
    }
    XFree(data);
    return gone;
}

}  // namespace

void WaitForBoxLetGo() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || name[0] == '\0') {
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    // The game's own handler is put back after: SDL's video, where it runs,
    // makes no X call meanwhile.
    const auto previous = XSetErrorHandler(IgnoreError);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", True);
    for (int waited = 0;
         clientList != None && waited < kLetGoWaitMs && ListsGoneWindow(display, clientList);
         waited += kPollMs) {
        const timespec pause{0, kPollMs * 1000000L};
        nanosleep(&pause, nullptr);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}
