// The message queue on Win32: PeekMessageA takes each message, the seam's
// record carries the ones it has words for (keys as Windows made them, flags
// and all, and the pads' keys as the same key messages), TranslateMessage and
// DispatchMessageA hand them on to the class's window procedure. A message the seam has no word for
// (painting, the non-client area, the system's own) is handed on as it is taken.
#include <windows.h>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_controllers.h"

namespace {

struct KindMessage {
    MessageKind kind;
    UINT message;
};

constexpr KindMessage kKindMessages[] = {
    {MessageKind::Quit, WM_QUIT},
    {MessageKind::Activate, WM_ACTIVATE},
    {MessageKind::SysCommand, WM_SYSCOMMAND},
    {MessageKind::Close, WM_CLOSE},
    {MessageKind::KeyDown, WM_KEYDOWN},
    {MessageKind::KeyUp, WM_KEYUP},
    {MessageKind::SysKeyDown, WM_SYSKEYDOWN},
    {MessageKind::SysKeyUp, WM_SYSKEYUP},
    {MessageKind::Char, WM_CHAR},
    {MessageKind::Size, WM_SIZE},
};

// The record as Windows has it; a key message the loop held back to a later
// frame is made again from the seam's record, which keeps all it carried.
MSG WindowsMessage(const Message& message) {
    MSG msg{};
    msg.hwnd = message.window != nullptr ? message.window->hwnd : nullptr;
    msg.message = MessageOfKind(message.kind);
    msg.wParam = message.wParam;
    msg.lParam = message.lParam;
    msg.time = static_cast<DWORD>(GetMessageTime());
    return msg;
}

bool IsGameWindow(WindowHandle window) {
    return window == &win32Backend.window && window->hwnd != nullptr;
}

}  // namespace

bool KindOfMessage(UINT message, MessageKind& kind) {
    for (const KindMessage& entry : kKindMessages) {
        if (entry.message == message && entry.kind != MessageKind::Quit) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

UINT MessageOfKind(MessageKind kind) {
    for (const KindMessage& entry : kKindMessages) {
        if (entry.kind == kind) {
            return entry.message;
        }
    }
    return WM_NULL;
}

bool TakeMessage(Message& message) {
    Win32Backend& b = win32Backend;
    MSG msg;
    // Messages for any window of the thread, of every kind; never waits.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (msg.message == WM_QUIT) {
            message = Message{nullptr, MessageKind::Quit, msg.wParam, 0};
            return true;
        }
        const bool forGameWindow = msg.hwnd != nullptr && msg.hwnd == b.window.hwnd;
        MessageKind kind;
        if (forGameWindow && msg.message == kPadKeyMessage) {
            kind = (msg.lParam & kKeyReleasedFlag) != 0 ? MessageKind::KeyUp : MessageKind::KeyDown;
            message = Message{&b.window, kind, msg.wParam, msg.lParam};
            return true;
        }
        if (forGameWindow && KindOfMessage(msg.message, kind)) {
            if (!KeyboardKeyPasses(kind, msg.wParam)) {
                continue;  // a pad holds that key too: it goes up when the last lets go
            }
            message = Message{&b.window, kind, msg.wParam, msg.lParam};
            return true;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return false;
}

void TranslateKeyMessage(const Message& message) {
    if (IsKeyMessage(message.kind) && IsGameWindow(message.window)) {
        const MSG msg = WindowsMessage(message);
        TranslateMessage(&msg);
    }
}

std::intptr_t DispatchToWindow(const Message& message) {
    if (message.kind == MessageKind::Quit || !IsGameWindow(message.window)) {
        return 0;
    }
    const MSG msg = WindowsMessage(message);
    return DispatchMessageA(&msg);
}

void PostQuit(int exitCode) {
    PostQuitMessage(exitCode);
}

// Windows' own default handling: Alt+F4 becomes the close command and the
// close command the close request, as everywhere on Windows.
std::intptr_t DefaultWindowProcedure(WindowHandle window, MessageKind kind, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    if (!IsGameWindow(window) || kind == MessageKind::Quit) {
        return 0;
    }
    return DefWindowProcA(window->hwnd, MessageOfKind(kind), wParam, lParam);
}
