// The frame's pace on the SDL backend, for a game that advances once a frame
// and was made for about 60 frames a second: vsync alone on a display near
// 60 Hz, otherwise no vsync and a timer (a faster display, an unknown rate,
// vsync refused). On the timer path the frame is shown as soon as it is
// drawn, and the next frame's start (StartFrame, before the queue is emptied)
// is held to 1/60 s after the previous one, so that keys are read as late
// before a frame as the pace allows.
#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_key_taps.h"
#include "platform/sdl/sdl_wayland.h"

namespace {

constexpr std::int64_t kFramePeriodNs = 16'666'667;  // 1/60 s
// Vsync alone paces a display within these rates (59.94 Hz reads as 59 or 60);
// above them it would run the game faster than it was made for.
constexpr int kVsyncLowestRate = 56;
constexpr int kVsyncHighestRate = 61;
// With vsync a timer floor of a whole period would miss every other vblank;
// this shorter one only catches a driver that stops blocking (a hidden window).
constexpr std::int64_t kVsyncGuardNs = kFramePeriodNs * 85 / 100;
// The timer sleeps to this much before the deadline and spins the rest: a
// sleep wakes some tens of microseconds late on an idle machine.
constexpr std::int64_t kSpinNs = 100'000;
constexpr std::int64_t kNsPerSecond = 1'000'000'000;
// A frame later than this is not made up for: the game then plays slower.
constexpr std::int64_t kLateFrameNs = kFramePeriodNs / 4;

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

std::int64_t MonotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// Sleeps to an absolute time, so that neither a signal nor the time spent
// getting here stretches the wait, then spins to the deadline itself.
void WaitUntil(std::int64_t due) {
    const std::int64_t wake = due - kSpinNs;
    if (MonotonicNow() < wake) {
        const timespec at{static_cast<std::time_t>(wake / kNsPerSecond),
                          static_cast<long>(wake % kNsPerSecond)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
    }
    while (MonotonicNow() < due) {
    }
}

// After a frame shown on the timer path, waits until the frame period has
// passed since the previous frame began.
void HoldFrameStartForPace() {
    SdlBackend& b = sdlBackend;
    std::int64_t start = MonotonicNow();
    if (b.startHeld && b.lastFrameStart != 0) {
        const std::int64_t due = b.lastFrameStart + kFramePeriodNs;
        if (start < due) {
            WaitUntil(due);
        }
        // Counted from the deadline, not from a late wake-up or a frame a
        // little late, so that the pace keeps to 60 a second on a busy
        // machine; a frame much later starts the count again, never to catch
        // up with more than this.
        if (start - due < kLateFrameNs) {
            start = due;
        }
    }
    b.lastFrameStart = start;
    b.startHeld = false;
}

}  // namespace

void ForgetPacing() {
    sdlBackend.pacingChosen = false;
}

void StartFrame() {
    HoldFrameStartForPace();
    ReturnHeldKeyMessages();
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
    if (b.vsyncAlone) {
        if (b.lastSwap != 0) {
            WaitUntil(b.lastSwap + kVsyncGuardNs);
        }
        b.lastSwap = MonotonicNow();
    } else {
        b.startHeld = true;
    }
    ClearViewBars();
    HoldDrawingPastBound();  // the swap takes the window's size for the next frame's buffers
    const std::int64_t swapStart = MonotonicNow();
    SDL_GL_SwapWindow(sdlWindow);
    NoteSwapTime(MonotonicNow() - swapStart);
}
