// How games on one X display agree on its mode: a record on the root window
// names the mode to give back (the display's own, from before the first of
// them switched it) and who holds the display switched. Each holder is named
// by tokens, unmapped windows that live exactly as long as the X connection of
// the game or of its watchdog that made them: a holder is live while either
// token is. Every change is made with the server grabbed.
#pragma once

struct _XDisplay;  // Xlib's Display, kept out of this header with its macros

// A token: its window's id, and the number the window carries. Ids are given
// again to later clients; the number tells a token from a later window that
// has its id.
struct HolderToken {
    unsigned long window = 0;  // 0: no token
    unsigned long number = 0;  // 31 bits, which a property holds as they are
};

// One holder: the game's token and its watchdog's (none without a watchdog).
struct ModeHolder {
    HolderToken game;
    HolderToken watchdog;
};

// A token on `display`'s connection; no window when none could be made.
HolderToken MakeHolderToken(_XDisplay* display);
// Adds `holder`. With no live holder yet, the display's own mode is
// remembered now, unless the record of a holder that died without giving it
// back is there: that mode is still the one to give back. False without XRandR.
bool HoldDisplayMode(_XDisplay* display, const ModeHolder& holder);
// True when a live holder other than the one named by `mine` (either token)
// holds the display. Reads only: the caller may have the server grabbed.
bool OthersHoldDisplayMode(_XDisplay* display, const HolderToken& mine);
// Removes the holder named by `mine` (either token); if it was there and no
// live holder is left, sets the display's own mode back and clears the record.
// False when that mode could not be set.
bool ReleaseDisplayMode(_XDisplay* display, const HolderToken& mine);
