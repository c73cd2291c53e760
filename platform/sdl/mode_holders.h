// How games on one X display agree on its mode: a record on the root window
// names the mode to give back (the display's own, from before the first of
// them switched it) and who holds the display switched. Each holder is named
// by tokens, unmapped windows that live exactly as long as the X connection of
// the game or of its watchdog that made them: a holder is live while either
// token is. Every change is made with the server grabbed.
#pragma once

#include <X11/Xlib.h>

// One holder: the game's token and its watchdog's (None without a watchdog).
struct ModeHolder {
    Window game = None;
    Window watchdog = None;
};

// A token on `display`'s connection, or None.
Window MakeHolderToken(Display* display);
// Adds `holder`. With no live holder yet, the display's own mode is
// remembered now, unless the record of a holder that died without giving it
// back is there: that mode is still the one to give back. False without XRandR.
bool HoldDisplayMode(Display* display, const ModeHolder& holder);
// True when a live holder other than the one named by `mine` (either token)
// holds the display. Reads only: the caller may have the server grabbed.
bool OthersHoldDisplayMode(Display* display, Window mine);
// Removes the holder named by `mine` (either token); if it was there and no
// live holder is left, sets the display's own mode back and clears the record.
// False when that mode could not be set.
bool ReleaseDisplayMode(Display* display, Window mine);
