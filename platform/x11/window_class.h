// The X11 class of the game's window, by which a window manager and a dock
// match it to its menu entry: SDL 2.26 writes one name into both halves of
// WM_CLASS, so the game sets the hint itself, on the window SDL made.
#pragma once

struct _XDisplay;  // Xlib's Display, kept out of this header with its macros

// Sets `window`'s WM_CLASS to `instance` and `className`; called before the
// window is mapped, as a window manager reads the class once, then.
void NameWindowClass(_XDisplay* display, unsigned long window, const char* instance,
                     const char* className);
