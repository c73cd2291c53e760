// The frame's pace on a desktop: the vsync choice by refresh rate, the 1/60 s
// grid that makes up for a frame a little late, and the waits, all on the
// clock and sleep the backend lends. On the timer path the frame is shown as
// soon as it is drawn, and the next frame's start is held to the grid instead.
#include "platform/frame_pace.h"

namespace {

// Vsync alone paces a display within these rates (59.94 Hz reads as 59 or 60);
// above them it would run the game faster than it was made for.
constexpr int kVsyncLowestRate = 56;
constexpr int kVsyncHighestRate = 61;
// With vsync a timer floor of a whole period would miss every other vblank;
// this shorter one only catches a driver that stops blocking (a hidden window).
constexpr std::int64_t kVsyncGuardNs = kFramePeriodNs * 85 / 100;
// The sleep goes to this much before the deadline and the rest is spun: a
// sleep wakes some tens of microseconds late on an idle machine.
constexpr std::int64_t kSpinNs = 100'000;
// A frame later than this is not made up for: the game then plays slower.
constexpr std::int64_t kLateFrameNs = kFramePeriodNs / 4;

void WaitUntil(const PaceDesktop& desktop, std::int64_t due) {
    const std::int64_t wake = due - kSpinNs;
    if (desktop.now() < wake) {
        desktop.sleepUntil(wake);
    }
    while (desktop.now() < due) {
    }
}

void ChoosePace(FramePace& pace, const PaceDesktop& desktop) {
    pace.vsyncAlone = VsyncPacesRate(desktop.refreshRate()) && desktop.setSwapInterval(1);
    if (!pace.vsyncAlone) {
        desktop.setSwapInterval(0);
    }
    pace.chosen = true;
}

}  // namespace

bool VsyncPacesRate(int refreshRate) {
    return refreshRate >= kVsyncLowestRate && refreshRate <= kVsyncHighestRate;
}

void HoldFrameStart(FramePace& pace, const PaceDesktop& desktop) {
    std::int64_t start = desktop.now();
    if (pace.startHeld && pace.lastFrameStart != 0) {
        const std::int64_t due = pace.lastFrameStart + kFramePeriodNs;
        if (start < due) {
            WaitUntil(desktop, due);
        }
        // Counted from the deadline, not from a late wake-up or a frame a
        // little late, so that the pace keeps to 60 a second on a busy
        // machine; a frame much later starts the count again, never to catch
        // up with more than this.
        if (start - due < kLateFrameNs) {
            start = due;
        }
    }
    pace.lastFrameStart = start;
    pace.startHeld = false;
}

void PaceSwap(FramePace& pace, const PaceDesktop& desktop) {
    if (!pace.chosen) {
        ChoosePace(pace, desktop);
    }
    if (pace.vsyncAlone) {
        if (pace.lastSwap != 0) {
            WaitUntil(desktop, pace.lastSwap + kVsyncGuardNs);
        }
        pace.lastSwap = desktop.now();
    } else {
        pace.startHeld = true;
    }
}

void ForgetFramePace(FramePace& pace) {
    pace.chosen = false;
}
