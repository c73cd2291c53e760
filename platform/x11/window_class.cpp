// The X11 class hint of the game's window, set with Xlib on SDL's connection.
#include "platform/x11/window_class.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

void NameWindowClass(Display* display, Window window, const char* instance, const char* className) {
    // Xlib takes the names as writable but only copies them.
    XClassHint hint{const_cast<char*>(instance), const_cast<char*>(className)};
    XSetClassHint(display, window, &hint);
}
