// The desktop's own handles under an SDL window, for the libraries beside the
// backend (platform/x11, platform/wayland) that speak Xlib or libwayland
// directly and know nothing of SDL.
#pragma once

struct SDL_Window;
struct _XDisplay;  // Xlib's Display, kept out of this header with its macros
struct wl_display;

// An X11 window: the connection it lives on (SDL's own) and its id.
struct X11Window {
    _XDisplay* display = nullptr;  // null: the window is not on X11
    unsigned long window = 0;
};

// The X11 window under an SDL window; none on any other driver.
X11Window X11WindowOf(SDL_Window* sdlWindow);
// The Wayland connection SDL's window lives on; null on any other driver.
wl_display* WaylandDisplayOf(SDL_Window* sdlWindow);
