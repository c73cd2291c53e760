// The Wayland compositor as the game finds it, asked with libwayland itself
// and plain sockets, apart from SDL: whether one is there with a seat before
// SDL's Wayland start (which crashes on a compositor without one), whether a
// client can still reach it, and the game's end when it has gone.
#pragma once

struct wl_display;

enum class Compositor {
    Absent,    // no compositor answers on the display the environment names
    NoSeat,    // one answers, but offers no seat (no keyboard or pointer)
    WithSeat,  // one answers with a seat
};
// The compositor's globals, read once over a connection of its own.
Compositor LookAtCompositor();

// Whether a client that takes no path for a display (GTK 3, zenity's toolkit)
// can connect to the Wayland display: WAYLAND_DISPLAY (wayland-0 without it),
// a name in XDG_RUNTIME_DIR.
bool WaylandDisplayAnswers();

// True when `display`, a live connection, has broken (the compositor has gone).
bool CompositorLost(wl_display* display);

// The status the game ends with when its compositor is lost, as when its X
// server is (platform/x11/lost_display.h).
inline constexpr int kCompositorLostStatus = 1;
// Ends the process at once with kCompositorLostStatus and the lost
// compositor's line: nothing can be given back to a compositor that is gone.
[[noreturn]] void EndForLostCompositor();

// Drops what libwayland-client would print (a display name too long for a
// socket, no XDG_RUNTIME_DIR); SDL loads the same library the game links, so
// its connections are quiet too. WAYLAND_DEBUG's trace stays the player's.
void SilenceWaylandLog();
