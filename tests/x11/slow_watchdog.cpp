// A preloaded library for the real-window tests: the game's display-mode
// watchdog (the process named plimsett-watch) takes four seconds to get ready
// for the game's switch, longer than the game waits for its answer, as a busy
// machine or a slow server can make it. Its first XOpenDisplay, which the
// answer waits on, waits that long.
#include <dlfcn.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstring>

struct _XDisplay;

namespace {

using OpenDisplay = _XDisplay* (*)(const char*);
constexpr unsigned kDelaySeconds = 4;  // past the game's 3 s wait for the answer

}  // namespace

extern "C" _XDisplay* XOpenDisplay(const char* name) {
    static const auto real = reinterpret_cast<OpenDisplay>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    static bool delayed = false;
    char process[16] = {};
    prctl(PR_GET_NAME, process);
    if (!delayed && std::strcmp(process, "plimsett-watch") == 0) {
        delayed = true;
        sleep(kDelaySeconds);
    }
    return real(name);
}
