// crash_in_fullscreen.exe HOW: switches the display to 800 x 600 as the
// game's fullscreen does, says so on standard output, and crashes HOW, with
// the Win32 backend's crash catching in place; the mode must be back once it
// has died. HOW is one of
//   fault      an access violation
//   exception  a C++ exception nothing catches (the runtime then aborts)
//   abort      the C runtime's abort
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"

int main(int argc, char** argv) {
    const char* how = argc == 2 ? argv[1] : "";
    if (std::strcmp(how, "fault") != 0 && std::strcmp(how, "exception") != 0 &&
        std::strcmp(how, "abort") != 0) {
        std::fputs("usage: crash_in_fullscreen.exe fault|exception|abort\n", stderr);
        return 2;
    }
    if (!ChangeDisplayMode(800, 600, 16)) {
        std::puts("refused");
        return 1;
    }
    CatchCrashes();
    std::puts("switched");
    std::fflush(stdout);
    if (std::strcmp(how, "fault") == 0) {
        RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    } else if (std::strcmp(how, "exception") == 0) {
        throw std::runtime_error("nobody catches this");
    }
    std::abort();
}
