// The frame's pace on the SDL backend: the shared pace (platform/frame_pace.h)
// on this platform's monotonic clock and absolute sleep, the refresh rate of
// the window's display and SDL's swap interval.
#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/frame_pace.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_wayland.h"

namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::int64_t MonotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// To an absolute time, so that neither a signal nor the time spent getting
// here stretches the wait.
void SleepUntil(std::int64_t due) {
    const timespec at{static_cast<std::time_t>(due / kNsPerSecond),
                      static_cast<long>(due % kNsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

int WindowRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(sdlBackend.window.sdlWindow);
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

bool SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

constexpr PaceDesktop kSdlDesktop = {MonotonicNow, SleepUntil, WindowRefreshRate, SetSwapInterval};

}  // namespace

void ForgetPacing() {
    ForgetFramePace(sdlBackend.pace);
}

void StartFrame() {
    HoldFrameStart(sdlBackend.pace, kSdlDesktop);
}

void PresentFrame(DeviceContext* deviceContext) {
    SdlBackend& b = sdlBackend;
    if (deviceContext != &b.deviceContext || !IsBackendWindow(deviceContext->window) ||
        !deviceContext->window->openGl) {
        return;
    }
    PaceSwap(b.pace, kSdlDesktop);
    ClearViewBars();
    HoldDrawingPastBound();  // the swap takes the window's size for the next frame's buffers
    const std::int64_t swapStart = MonotonicNow();
    SDL_GL_SwapWindow(deviceContext->window->sdlWindow);
    NoteSwapTime(MonotonicNow() - swapStart);
}
