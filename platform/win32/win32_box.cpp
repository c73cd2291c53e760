// Modal message boxes on Win32: MessageBoxA with the buttons and icon asked
// for; Yes (or OK) is the default button, as the first button always is.
#include <windows.h>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"

namespace {

UINT IconFlags(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Question:
            return MB_ICONQUESTION;
        case BoxIcon::Exclamation:
            return MB_ICONEXCLAMATION;
        case BoxIcon::Stop:
            return MB_ICONSTOP;
        case BoxIcon::Information:
            return MB_ICONINFORMATION;
        case BoxIcon::None:
            break;
    }
    return 0;
}

}  // namespace

BoxAnswer ShowMessageBox(WindowHandle owner, const char* text, const char* caption,
                         BoxButtons buttons, BoxIcon icon) {
    const HWND ownerWindow = owner == &win32Backend.window ? owner->hwnd : nullptr;
    const UINT buttonFlags = buttons == BoxButtons::YesNo ? MB_YESNO : MB_OK;
    switch (MessageBoxA(ownerWindow, text, caption, buttonFlags | IconFlags(icon))) {
        case IDYES:
            return BoxAnswer::Yes;
        case IDNO:
            return BoxAnswer::No;
        default:
            return BoxAnswer::Ok;  // OK, or no box at all: neither Yes nor No
    }
}
