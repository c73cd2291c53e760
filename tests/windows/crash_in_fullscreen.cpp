// crash_in_fullscreen.exe: switches the display to 800 x 600 as the game's
// fullscreen does, says so on standard output, and crashes, with the Win32
// backend's crash filter in place; the mode must be back once it has died.
#include <windows.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"

int main() {
    if (!ChangeDisplayMode(800, 600, 16)) {
        std::puts("refused");
        return 1;
    }
    CatchCrashes();
    std::puts("switched");
    std::fflush(stdout);
    RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    return 0;
}
