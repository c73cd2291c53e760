// A quiet terminal: what libasound and SDL would print is silenced.
#pragma once

// Silences what libasound and SDL would print to the terminal; first thing at start.
void SilenceLibraries();
