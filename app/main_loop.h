// One pass of the main loop, the same for the game and for the frame
// benchmark: the frame started (the pace held), every queued message handled,
// then one frame shown and the keyboard rules applied.
#pragma once

// Starts the frame (the platform may wait there for the pace), hands each
// queued message to the window procedure until the queue is empty (a key's
// second change, and the key messages after it, wait for the next pass: see
// app/key_taps.h), then runs
// the frame (while not minimised), draws the menu over it when it is
// up, swaps, and applies the keyboard rules. True when the loop is over: the
// quit message came (`status` is its code; nothing more of the pass runs) or
// the player chose Exit (`status` is 0).
bool RunMainLoopPass(int& status);
