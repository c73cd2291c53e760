// The Win32 backend's one state record (the window class's procedure, the
// window with its device and rendering context, whether the display mode is
// switched, the frame pace) and the few calls its files share.
#pragma once

#include <windows.h>

#include "platform/frame_pace.h"
#include "platform/platform.h"

struct PlatformWindow {
    HWND hwnd = nullptr;
};

struct DeviceContext {
    HDC hdc = nullptr;
};

struct RenderingContext {
    HGLRC hglrc = nullptr;
};

struct Win32Backend {
    WindowProcedure procedure = nullptr;  // the game's, called by the class's own

    // The one window and its contexts.
    PlatformWindow window;
    DeviceContext deviceContext;
    RenderingContext renderingContext;

    // Windows gives a CDS_FULLSCREEN mode back when the process ends; Wine does
    // not, so every way out that runs code of ours gives it back itself.
    bool displayModeSwitched = false;

    FramePace pace;  // platform/frame_pace.h, chosen again when the display changes
};

extern Win32Backend win32Backend;

// The class's window procedure: Windows' messages in, the game's procedure
// called with the seam's words for them (win32_window.cpp).
LRESULT CALLBACK Win32WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The seam's message kind of a Windows message; false for one it has no word for.
bool KindOfMessage(UINT message, MessageKind& kind);
// The Windows message of a seam message kind.
UINT MessageOfKind(MessageKind kind);
// Gives the display its normal mode back when this run switched it; safe to
// call again and from a crash.
void GiveDisplayModeBack();
// From here on a crash gives the display mode back before the process dies.
void CatchCrashes();
