// A library preloaded into the real game by the key-latency benchmark
// (bench/key_latency.py). It wraps SDL_GL_SwapWindow and SDL_PollEvent and
// appends one line per swap to the file named by PLIMSETT_PROBE_LOG:
//   END R G B DRAW CPU HOLD_CPU
// END is the CLOCK_MONOTONIC time, in nanoseconds, at which the swap returned;
// R G B the pixel at PLIMSETT_PROBE_PIXEL ("X,Y" from the top left, default
// 400,280: on the menu's Exit plate, over the fog at the tunnel's end) of the
// frame being shown; DRAW the time from the first SDL_PollEvent after the
// previous swap to END; CPU the main thread's CPU time since the previous
// swap returned, and HOLD_CPU the part of it before that first SDL_PollEvent.
// The game itself is unchanged: everything is measured from outside it.
#include <GL/gl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;
union SDL_Event;

namespace {

using SwapWindow = void (*)(SDL_Window*);
using PollEvent = int (*)(SDL_Event*);

std::int64_t Now(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Probe {
    int log = -1;
    int x = 400;
    int y = 280;
    bool polledSinceSwap = false;
    std::int64_t firstPoll = 0;     // wall time
    std::int64_t firstPollCpu = 0;  // main-thread CPU time
    std::int64_t lastSwapCpu = 0;
};

Probe& ProbeRecord() {
    static Probe probe = [] {
        Probe p;
        const char* path = std::getenv("PLIMSETT_PROBE_LOG");
        if (path != nullptr) {
            p.log = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
        }
        const char* pixel = std::getenv("PLIMSETT_PROBE_PIXEL");
        if (pixel != nullptr && std::sscanf(pixel, "%d,%d", &p.x, &p.y) != 2) {
            p.x = 400;
            p.y = 280;
        }
        p.lastSwapCpu = Now(CLOCK_THREAD_CPUTIME_ID);
        return p;
    }();
    return probe;
}

}  // namespace

extern "C" int SDL_PollEvent(SDL_Event* event) {
    static const auto real = reinterpret_cast<PollEvent>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    Probe& probe = ProbeRecord();
    if (!probe.polledSinceSwap) {
        probe.polledSinceSwap = true;
        probe.firstPoll = Now(CLOCK_MONOTONIC);
        probe.firstPollCpu = Now(CLOCK_THREAD_CPUTIME_ID);
    }
    return real != nullptr ? real(event) : 0;
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto real = reinterpret_cast<SwapWindow>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    Probe& probe = ProbeRecord();
    // The back buffer is the frame about to be shown; GL counts rows from the bottom.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLubyte rgba[4] = {0, 0, 0, 0};
    glReadPixels(probe.x, viewport[3] - 1 - probe.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (real != nullptr) {
        real(window);
    }
    const std::int64_t end = Now(CLOCK_MONOTONIC);
    const std::int64_t cpu = Now(CLOCK_THREAD_CPUTIME_ID);
    if (probe.log >= 0) {
        const bool polled = probe.polledSinceSwap;
        char line[160];
        const int length = std::snprintf(
            line, sizeof line, "%lld %d %d %d %lld %lld %lld\n", static_cast<long long>(end),
            rgba[0], rgba[1], rgba[2], static_cast<long long>(polled ? end - probe.firstPoll : 0),
            static_cast<long long>(cpu - probe.lastSwapCpu),
            static_cast<long long>(polled ? probe.firstPollCpu - probe.lastSwapCpu : 0));
        // One write a line, so that a reader never sees half of one.
        if (length > 0) {
            [[maybe_unused]] const ssize_t written =
                write(probe.log, line, static_cast<std::size_t>(length));
        }
    }
    probe.polledSinceSwap = false;
    probe.lastSwapCpu = Now(CLOCK_THREAD_CPUTIME_ID);
}
