// A box over the game under a window manager, which gives the box the focus:
// the game window stays shown through it and has the focus back after it.
#pragma once

// Called just before and just after a box: a game window that is shown stays
// shown through the box (not minimised, in its fullscreen mode) and is raised
// and asks for the focus once the box is answered.
void KeepWindowThroughBox();
void ShowWindowAfterBox();
// Called while events are pumped: SDL's own minimising on focus loss is back
// once the game has the focus again after a box, or a moment later regardless.
void FinishShowingAfterBox();
