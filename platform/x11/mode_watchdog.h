// The display-mode watchdog: a process that sets the display's own mode back
// when the game dies where none of its code runs (SIGKILL, a crash).
#pragma once

#include "platform/x11/mode_holders.h"

// Starts the display-mode watchdog. Called early in main, while the process has
// one thread and no X connection; without a watchdog the game runs as before.
void StartModeWatchdog();
// Tells the watchdog that the display is about to switch to the game's mode
// (it makes its holder's token first, and returns once it has) or that the
// game has given the mode back.
void TellModeWatchdog(bool switching);
// The watchdog's token, or none without a watchdog.
HolderToken ModeWatchdogToken();
