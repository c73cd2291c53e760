// The window on Win32: the class "OpenGL" registered with RegisterClassA, the
// window made with CreateWindowExA in the style of its mode, and the class's
// window procedure, which hands the messages the seam has words for to the
// game's procedure and everything else to DefWindowProcA.
#include <windows.h>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_controllers.h"

Win32Backend win32Backend;

namespace {

struct WindowStyles {
    DWORD extended = 0;
    DWORD style = 0;
};

WindowStyles StylesFor(WindowStyle style) {
    if (style == WindowStyle::Fullscreen) {
        return {WS_EX_APPWINDOW, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN};
    }
    return {WS_EX_APPWINDOW | WS_EX_WINDOWEDGE,
            WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN};
}

PlatformWindow* LiveWindow(WindowHandle window) {
    Win32Backend& b = win32Backend;
    return window == &b.window && b.window.hwnd != nullptr ? window : nullptr;
}

}  // namespace

LRESULT CALLBACK Win32WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Backend& b = win32Backend;
    // Messages come while CreateWindowExA runs, before it has returned the handle.
    if (b.window.hwnd == nullptr) {
        b.window.hwnd = hwnd;
    }
    if (hwnd == b.window.hwnd) {
        MessageKind kind;
        if (KindOfMessage(message, kind) && b.procedure != nullptr) {
            return b.procedure(&b.window, kind, wParam, lParam);
        }
        switch (message) {
            case WM_ENDSESSION:
                // Log-off or shut-down: the process may end as soon as this returns.
                if (wParam != FALSE) {
                    GiveDisplayModeBack();
                }
                return 0;
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                // What the pads press counts only while the game has the keyboard.
                ControllerFocusChanged(message == WM_SETFOCUS);
                break;
            case WM_DISPLAYCHANGE:
                ForgetFramePace(b.pace);
                break;
            default:
                break;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool RegisterWindowClass(const WindowClass& windowClass) {
    Win32Backend& b = win32Backend;
    b.procedure = windowClass.procedure;
    WNDCLASSA record{};
    record.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;  // one device context for the window's life
    record.lpfnWndProc = Win32WindowProc;
    record.cbClsExtra = 0;
    record.cbWndExtra = 0;
    record.hInstance = GetModuleHandleA(nullptr);
    record.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    record.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    record.hbrBackground = nullptr;  // the system paints no background
    record.lpszMenuName = nullptr;
    record.lpszClassName = windowClass.name;
    return RegisterClassA(&record) != 0;
}

WindowHandle CreatePlatformWindow(const WindowRequest& request) {
    Win32Backend& b = win32Backend;
    const WindowStyles styles = StylesFor(request.style);
    b.window.hwnd = nullptr;
    const HWND hwnd = CreateWindowExA(
        styles.extended, request.className, request.title, styles.style, request.x, request.y,
        request.width, request.height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    b.window.hwnd = hwnd;
    return hwnd != nullptr ? &b.window : nullptr;
}

void ShowPlatformWindow(WindowHandle window) {
    if (LiveWindow(window) != nullptr) {
        ShowWindow(window->hwnd, SW_SHOW);
    }
}

void BringWindowToFront(WindowHandle window) {
    if (LiveWindow(window) != nullptr) {
        SetForegroundWindow(window->hwnd);
    }
}

void FocusPlatformWindow(WindowHandle window) {
    if (LiveWindow(window) != nullptr) {
        SetFocus(window->hwnd);
    }
}

WindowHandle FocusedWindow() {
    Win32Backend& b = win32Backend;
    return b.window.hwnd != nullptr && GetFocus() == b.window.hwnd ? &b.window : nullptr;
}

bool DestroyPlatformWindow(WindowHandle window) {
    if (LiveWindow(window) == nullptr) {
        return false;
    }
    const bool destroyed = DestroyWindow(window->hwnd) != FALSE;
    if (destroyed) {
        window->hwnd = nullptr;
    }
    return destroyed;
}
