// The game's own window and offscreen context for the GL benchmarks: opened
// through OpenGameWindow on the scripted backend, as plimsett-headless does.
#pragma once

// Enters the data folder, resets the game and the backend (its log not kept)
// and opens the 800 x 600 window with its textures and fixed state; false,
// with a line on standard error, on failure.
bool OpenBenchWindow();
