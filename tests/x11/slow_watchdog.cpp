// A preloaded library for the real-window tests: the game's display-mode
// watchdog (the process named plimsett-watch) takes four seconds to finish
// remembering the display's own mode, longer than the game waits for its
// answer, as a busy machine or a slow server can make it. Its first
// XCloseDisplay, which ends the remembering, waits that long.
#include <dlfcn.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstring>

struct _XDisplay;

namespace {

using CloseDisplay = int (*)(_XDisplay*);
constexpr unsigned kDelaySeconds = 4;  // past the game's 3 s wait for the answer

}  // namespace

extern "C" int XCloseDisplay(_XDisplay* display) {
    static const auto real = reinterpret_cast<CloseDisplay>(dlsym(RTLD_NEXT, "XCloseDisplay"));
    static bool delayed = false;
    char name[16] = {};
    prctl(PR_GET_NAME, name);
    if (!delayed && std::strcmp(name, "plimsett-watch") == 0) {
        delayed = true;
        sleep(kDelaySeconds);
    }
    return real(display);
}
