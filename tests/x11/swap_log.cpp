// A preloaded library for the real-window tests: it wraps SDL_GL_SwapWindow and
// appends the monotonic time of every swap, in nanoseconds, one a line, to the
// file named by PLIMSETT_SWAP_LOG. The game itself is left as it is: the tests
// count its frames from outside instead of asking it to.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

namespace {

using SwapWindow = void (*)(SDL_Window*);

int OpenLog() {
    const char* path = std::getenv("PLIMSETT_SWAP_LOG");
    return path == nullptr ? -1 : open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto real = reinterpret_cast<SwapWindow>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static const int log = OpenLog();
    if (log >= 0) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[32];
        const int length =
            std::snprintf(line, sizeof line, "%lld\n",
                          static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        // One write a line, so that a reader never sees half of one; a lost
        // line shows as a missing frame, which the tests would report.
        if (length > 0) {
            [[maybe_unused]] const ssize_t written =
                write(log, line, static_cast<std::size_t>(length));
        }
    }
    if (real != nullptr) {
        real(window);
    }
}
