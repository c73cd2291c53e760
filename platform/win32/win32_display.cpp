// The display mode and the cursor on Win32: ChangeDisplaySettingsA with
// CDS_FULLSCREEN and back, ShowCursor, and what gives the mode back before a
// crashed process dies: the unhandled-exception filter, and the C runtime's
// abort, which the runtime's own ending of an uncaught C++ exception goes to.
#include <windows.h>

#include <csignal>
#include <cstddef>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"

namespace {

// The mode record as it was before the panning fields were added: 148 bytes,
// which every version of Windows reads by its dmSize.
constexpr WORD kModeRecordSize = offsetof(DEVMODEA, dmPanningWidth);
static_assert(kModeRecordSize == 148);

LONG WINAPI GiveModeBackOnCrash(EXCEPTION_POINTERS*) {
    GiveDisplayModeBack();
    return EXCEPTION_CONTINUE_SEARCH;  // the crash goes on to the system as it would have
}

// abort raises SIGABRT on its own thread, so the call is made as from anywhere else.
void GiveModeBackOnAbort(int signal) {
    GiveDisplayModeBack();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

bool ChangeDisplayMode(int width, int height, int bitsPerPixel) {
    Win32Backend& b = win32Backend;
    DEVMODEA mode{};
    mode.dmSize = kModeRecordSize;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmBitsPerPel = static_cast<DWORD>(bitsPerPixel);
    if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
        return false;
    }
    b.displayModeSwitched = true;
    ForgetFramePace(b.pace);
    return true;
}

void RestoreDisplayMode() {
    Win32Backend& b = win32Backend;
    ChangeDisplaySettingsA(nullptr, 0);  // the result is of no use: there is no way back from here
    b.displayModeSwitched = false;
    ForgetFramePace(b.pace);
}

void GiveDisplayModeBack() {
    Win32Backend& b = win32Backend;
    if (b.displayModeSwitched) {
        b.displayModeSwitched = false;
        ChangeDisplaySettingsA(nullptr, 0);
    }
}

void CatchCrashes() {
    SetUnhandledExceptionFilter(GiveModeBackOnCrash);
    std::signal(SIGABRT, GiveModeBackOnAbort);
}

void SetCursorVisible(bool visible) {
    ShowCursor(visible ? TRUE : FALSE);
}

std::string PlatformName() {
    return "Windows, win32";
}
