// The game window's size at the X server, apart from SDL: other clients'
// resizes taken over where no window manager runs (ResizeRedirect), the size
// the server really gives the window, and the window set to a size at the
// server. The backend hands over the X connection and window SDL made, and
// the events it reads off SDL's queue.
#pragma once

struct _XDisplay;  // Xlib's Display and XEvent, kept out of this header with its macros
union _XEvent;

// How the takeover stands after FollowWindowManager: held; refused (another
// client holds it); given back just now, or gone before, to a window manager.
enum class Takeover { Held, Refused, GivenBack, Gone };

// Takes the window's resizes over where no window manager runs, and gives them
// back where one does (its own resizes would otherwise come back to the game
// and never land). The window's other events, which SDL selected on this same
// connection, are kept; SDL's own resizes on it are never redirected.
Takeover FollowWindowManager(_XDisplay* display, unsigned long window);
// Withdraws the window and maps it again, so that a window manager that
// started since takes it in anew and gives it the size it counts it at.
void TakeInAnew(_XDisplay* display, unsigned long window);

// Another client's request to resize a window whose resizes were taken over.
struct ForeignResize {
    _XDisplay* display = nullptr;
    unsigned long window = 0;
    int width = 0;
    int height = 0;
};
// True, with the request, when `event` is one.
bool ReadForeignResize(const _XEvent& event, ForeignResize& request);
// True, with the size, when `event` is the server's own notice (not one sent
// by another client) of `window`'s new geometry.
bool ReadRealSize(const _XEvent& event, unsigned long window, int& width, int& height);

// The size the server gives the window now (a round trip); false when it cannot say.
bool XWindowSize(_XDisplay* display, unsigned long window, int& width, int& height);
// Sets the window to `width` x `height` at the server: not through SDL, which
// on a fullscreen window would set its display mode again.
void ResizeXWindow(_XDisplay* display, unsigned long window, int width, int height);
