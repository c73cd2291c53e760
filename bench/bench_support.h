// What every benchmark program shares: the game's data folder as the working
// directory, and a fixed number of llvmpipe rasterizer threads so runs compare.
#pragma once

// Moves into the build's data folder (textures and clips), where the game runs
// from; false, with a line on standard error, when it cannot.
bool EnterDataFolder();

// Sets LP_NUM_THREADS to 2 unless the environment already fixes it, and prints
// the value used. Must run before anything touches OpenGL.
void FixRasterizerThreads();
