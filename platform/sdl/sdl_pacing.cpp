// Presenting a frame on the SDL backend, paced for a game that advances once
// a frame and was made for about 60 frames a second: vsync alone on a display
// near 60 Hz, otherwise no vsync and a timer that holds each swap to 1/60 s
// after the previous one (a faster display, an unknown rate, vsync refused).
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;  // seconds
// Vsync alone paces a display within these rates (59.94 Hz reads as 59 or 60);
// above them it would run the game faster than it was made for.
constexpr int kVsyncLowestRate = 56;
constexpr int kVsyncHighestRate = 61;
// With vsync a timer floor of a whole period would miss every other vblank;
// this shorter one only catches a driver that stops blocking (a hidden window).
constexpr double kVsyncGuard = 0.85 * kFramePeriod;
// The last part of a wait is spun, as a sleep may overrun by about a millisecond.
constexpr double kSpinPart = 0.0015;

void ChoosePacing(SDL_Window* sdlWindow) {
    SdlBackend& b = sdlBackend;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(sdlWindow);
    const int rate =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    b.vsyncAlone =
        rate >= kVsyncLowestRate && rate <= kVsyncHighestRate && SDL_GL_SetSwapInterval(1) == 0;
    if (!b.vsyncAlone) {
        SDL_GL_SetSwapInterval(0);
    }
    b.pacingChosen = true;
}

// Waits until `seconds` have passed since the previous swap: sleeps the bulk,
// spins the rest.
void WaitSincePreviousSwap(double seconds) {
    const Uint64 previous = sdlBackend.lastSwap;
    if (previous == 0) {
        return;  // the first frame
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 due = previous + static_cast<Uint64>(seconds * frequency);
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= due) {
            return;
        }
        const double remaining = static_cast<double>(due - now) / frequency;
        if (remaining > kSpinPart) {
            SDL_Delay(static_cast<Uint32>((remaining - kSpinPart) * 1000.0));
        }
    }
}

}  // namespace

void ForgetPacing() {
    sdlBackend.pacingChosen = false;
}

void PresentFrame(DeviceContext* deviceContext) {
    SdlBackend& b = sdlBackend;
    if (deviceContext != &b.deviceContext || !IsBackendWindow(deviceContext->window) ||
        !deviceContext->window->openGl) {
        return;
    }
    SDL_Window* sdlWindow = deviceContext->window->sdlWindow;
    // Chosen at a swap, once the window is shown and any mode switch is made.
    if (!b.pacingChosen) {
        ChoosePacing(sdlWindow);
    }
    WaitSincePreviousSwap(b.vsyncAlone ? kVsyncGuard : kFramePeriod);
    b.lastSwap = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(sdlWindow);
}
