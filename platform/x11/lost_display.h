// The X server going away under the game: the process ends at once with its
// own status, rather than hang on the dead connection.
#pragma once

// The status the game ends with when its X connection is lost.
inline constexpr int kDisplayLostStatus = 1;

// A lost X connection ends the process at once with kDisplayLostStatus.
// Called before any box, and again after SDL's video start, which installs
// handlers of its own.
void CatchLostDisplay();
// Has `last` called by the handler just before it ends the process: the
// program's last writes (a recording's), which must not need the server.
void WhenDisplayLost(void (*last)());
