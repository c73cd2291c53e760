// The X server going away under the game: the process ends at once with its
// own status, rather than hang on the dead connection.
#pragma once

// The status the game ends with when its X connection is lost.
inline constexpr int kDisplayLostStatus = 1;

// A lost X connection ends the process at once with kDisplayLostStatus.
// Called before any box, and again after SDL's video start, which installs
// handlers of its own.
void CatchLostDisplay();
