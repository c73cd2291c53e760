// A fullscreen game's share of the display's mode among the games on one X
// display (mode_holders.h): held from just before its window switches the
// mode until the game gives it back, and SDL's own switch back held off
// while another game still holds the display switched.
//
// Written against Xlib alone: the backend hands over the connection its
// window lives on. It does rely on SDL's own calls to libXrandr being the ones
// it watches (mode_share.cpp).
#pragma once

struct _XDisplay;  // Xlib's Display, kept out of this header with its macros

// Counts the game as a holder of `display` switched to `width` x `height`;
// called before the fullscreen window is shown, with the X connection that
// window lives on (SDL's own, which makes the switch).
void HoldDisplayModeFor(_XDisplay* display, int width, int height);
// The game's share given back, after SDL's own switch back: the last holder
// sets the display's own mode back.
void GiveDisplayModeBack();
