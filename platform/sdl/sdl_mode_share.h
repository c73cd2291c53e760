// A fullscreen game's share of the display's mode among the games on one X
// display (mode_holders.h): held from just before its window switches the
// mode until the game gives it back, and SDL's own switch back held off
// while another game still holds the display switched.
#pragma once

#include <SDL.h>

// Counts the game as a holder of the display switched to `width` x `height`;
// called before the fullscreen window is shown.
void HoldDisplayModeFor(SDL_Window* window, int width, int height);
// The game's share given back, after SDL's own switch back: the last holder
// sets the display's own mode back.
void GiveDisplayModeBack();
