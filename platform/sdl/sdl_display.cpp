// The fullscreen display mode of the SDL backend: an exact size from the
// display's own list, at the nearest colour depth it offers. SDL switches to
// it when the fullscreen window is shown and back when the window goes.
#include <SDL.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_wayland.h"
#include "platform/x11/mode_share.h"
#include "platform/x11/mode_watchdog.h"

namespace {

constexpr int kPreferredRefresh = 60;  // the rate the game's per-frame steps were made for

// True when `candidate` is a better match than `best` for the depth asked.
bool IsCloser(const SDL_DisplayMode& candidate, const SDL_DisplayMode& best, int bitsPerPixel) {
    const int candidateDepth = static_cast<int>(SDL_BITSPERPIXEL(candidate.format));
    const int bestDepth = static_cast<int>(SDL_BITSPERPIXEL(best.format));
    const int candidateGap = std::abs(candidateDepth - bitsPerPixel);
    const int bestGap = std::abs(bestDepth - bitsPerPixel);
    if (candidateGap != bestGap) {
        return candidateGap < bestGap;
    }
    if (candidateDepth != bestDepth) {
        return candidateDepth > bestDepth;  // between two equally near, the richer one
    }
    return std::abs(candidate.refresh_rate - kPreferredRefresh) <
           std::abs(best.refresh_rate - kPreferredRefresh);
}

}  // namespace

bool ChangeDisplayMode(int width, int height, int bitsPerPixel) {
    SdlBackend& b = sdlBackend;
    b.displayModeChosen = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    if (WaylandNative()) {
        return true;  // a Wayland output keeps its mode: the window covers it as it is
    }
    constexpr int kDisplay = 0;  // the one that holds (0, 0), where the window goes
    const int count = SDL_GetNumDisplayModes(kDisplay);
    bool found = false;
    SDL_DisplayMode best{};
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(kDisplay, i, &mode) != 0 || mode.w != width || mode.h != height) {
            continue;
        }
        if (!found || IsCloser(mode, best, bitsPerPixel)) {
            best = mode;
            found = true;
        }
    }
    if (!found) {
        return false;  // no such mode: the display refuses
    }
    b.displayMode = best;
    b.displayModeChosen = true;
    // The switch comes when the window is shown; the watchdog, which gives the
    // mode back if the game dies switched, is made ready before that.
    TellModeWatchdog(true);
    return true;
}

void RestoreDisplayMode() {
    SdlBackend& b = sdlBackend;
    // Normally the fullscreen window is gone already and SDL has switched back;
    // a window still there leaves fullscreen, which does the same.
    if (b.window.sdlWindow != nullptr && b.window.style == WindowStyle::Fullscreen) {
        SDL_SetWindowFullscreen(b.window.sdlWindow, 0);
    }
    b.displayModeChosen = false;
    GiveDisplayModeBack();
    TellModeWatchdog(false);
    ForgetPacing();
}
