// Wayland: which video driver the game starts SDL with on a Wayland session,
// and what a native Wayland window needs that X11 gives by itself (the 4:3
// view in fullscreen, a pause when the compositor stops drawing it, a lost
// compositor told in one line).
#pragma once

#include <cstdint>

// How SDL's video starts, chosen early in main (before the display-mode
// watchdog, which a native Wayland start does without).
enum class VideoStart {
    Other,      // X11, or the driver the player named: as before
    Wayland,    // natively: SDL's Wayland driver started once already
    NoSeat,     // a Wayland compositor with no seat, and no X11 display
    NoDesktop,  // Wayland asked for, and neither it nor an X11 display there
};
VideoStart ChooseVideoDriver();
// The status and the one line of standard error for a compositor with no seat.
inline constexpr int kNoSeatStatus = 1;
inline constexpr const char* kNoSeatText =
    "Plimsett cannot start on this Wayland desktop: its compositor offers no seat "
    "(no keyboard or pointer).";
// True once ChooseVideoDriver took Wayland natively.
bool WaylandNative();
// Called on SDL's quit event: a quit that comes from the Wayland connection
// breaking ends the process at once with kDisplayLostStatus and one line.
void EndIfCompositorLost();
// The compositor gone: a recording written out, then the process ended with
// the lost compositor's status and line (EndForLostCompositor).
[[noreturn]] void EndGameForLostCompositor();

// Native Wayland, fullscreen: the 4:3 view centred in the output's own size.
// TellViewSize queues a size message with the view's size when the drawing
// area changes (true while the view is so placed, when SDL's own size events
// are not passed on); PlaceView, once the messages are handled, moves the
// view the game set to its place; ClearViewBars, before each swap, clears the
// bars black.
bool TellViewSize();
void PlaceView();
void ClearViewBars();
// Native Wayland: the time one swap took, which tells whether the compositor
// still draws the window.
void NoteSwapTime(std::int64_t swapNs);
