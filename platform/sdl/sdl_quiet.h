// A quiet terminal: what libasound, libwayland, Mesa and SDL would print is silenced.
#pragma once

// Silences what libasound, libpipewire, libwayland, Mesa's shader cache and SDL
// would print to the terminal; first thing at start, before any thread.
void SilenceLibraries();
// Starts SDL's video with standard error held shut, for what a library SDL
// loads may print past the handlers SilenceLibraries sets: a failed start is
// told by the game in one line, or not at all. True when it started.
bool StartVideoQuietly();
