// Whether there is a desktop to play on, and how the game ends when there is
// none: one line on standard error and its own status.
#pragma once

// The status and the one line of standard error when there is no desktop.
inline constexpr int kNoDesktopStatus = 1;
inline constexpr const char* kNoDesktopText =
    "Plimsett needs a graphical desktop: no X11 or Wayland display was found.";

// True when SDL finds a real desktop, or the player named a video driver
// (SDL_VIDEODRIVER); false when only SDL's offscreen or dummy driver would run.
// Later video starts keep to the driver it found.
bool FindGraphicalDesktop();
