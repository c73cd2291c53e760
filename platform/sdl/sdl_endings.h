// The ways the game on the real desktop can end besides its own Exit, and what
// gives the desktop back its state on each: no desktop to start on, a quitting
// signal, the X server going away, and a death no code of the game outlives
// (SIGKILL, a crash), for which a watchdog process sets the display mode back.
#pragma once

// The status the game ends with when its X connection is lost.
inline constexpr int kDisplayLostStatus = 1;
// The status and the one line of standard error when there is no desktop.
inline constexpr int kNoDesktopStatus = 1;
inline constexpr const char* kNoDesktopText =
    "Plimsett needs a graphical desktop: no X11 or Wayland display was found.";

// Starts the display-mode watchdog. Called first in main, while the process has
// one thread and no X connection; without a watchdog the game runs as before.
void StartModeWatchdog();
// Tells the watchdog that the display is about to switch to the game's mode
// (it remembers the display's own mode first, and returns once it has) or that
// the display has its own mode back.
void TellModeWatchdog(bool switching);

// True when SDL finds a real desktop, or the player named a video driver
// (SDL_VIDEODRIVER); false when only SDL's offscreen or dummy driver would run.
// Later video starts keep to the driver it found.
bool FindGraphicalDesktop();

// SIGHUP, SIGINT, SIGQUIT and SIGTERM close the game, also while a box is up;
// called first in main, before SDL can put in its own handlers.
void CatchQuittingSignals();
// True once after such a signal: the caller then queues SDL's quit event.
bool TakeQuittingSignal();
// True from such a signal on: the game is ending, and shows no box or window.
bool QuitSignalled();

// A lost X connection ends the process at once with kDisplayLostStatus.
// Called before any box, and again after SDL's video start, which installs
// handlers of its own.
void CatchLostDisplay();
