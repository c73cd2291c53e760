// The frame's pace on a desktop, for a game that advances once a frame and was
// made for about 60 frames a second: vsync alone on a display near 60 Hz,
// otherwise no vsync and a timer on a 1/60 s grid. Written once for every
// desktop backend, which lends it its platform's clock, sleep, refresh rate and
// swap interval; it knows no platform itself.
#pragma once

#include <cstdint>

// What a desktop backend lends the pace: plain functions of its platform.
struct PaceDesktop {
    std::int64_t (*now)();                  // a monotonic clock, in nanoseconds
    void (*sleepUntil)(std::int64_t due);   // sleeps until about `due` on that clock
    int (*refreshRate)();                   // the window's display, in Hz; 0 when unknown
    bool (*setSwapInterval)(int interval);  // 1 vsync, 0 none; false when refused
};

// One backend's pace, kept in its own record.
struct FramePace {
    bool chosen = false;  // at a swap, once the window is shown and any mode switch made
    bool vsyncAlone = false;
    // On the `now` clock, 0 before the first.
    std::int64_t lastSwap = 0;        // on the vsync path
    std::int64_t lastFrameStart = 0;  // on the timer path: where the grid stands
    bool startHeld = false;           // a frame went out on the timer: the next start waits
};

inline constexpr std::int64_t kFramePeriodNs = 16'666'667;  // 1/60 s

// Whether vsync alone paces a display of this refresh rate.
bool VsyncPacesRate(int refreshRate);

// From StartFrame, before the queue is emptied: after a frame shown on the
// timer path, waits until a period has passed since the previous frame began,
// so that keys are read as late before a frame as the pace allows.
void HoldFrameStart(FramePace& pace, const PaceDesktop& desktop);

// Just before each swap: chooses the pace when it is not chosen, then on the
// vsync path keeps a driver that stops blocking from running too fast, and on
// the timer path lets the swap go at once and has the next start wait.
void PaceSwap(FramePace& pace, const PaceDesktop& desktop);

// Has the pace chosen again at the next swap (the display or the context changed).
void ForgetFramePace(FramePace& pace);
