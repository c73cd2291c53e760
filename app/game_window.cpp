// OpenGameWindow and CloseGameWindow: acquiring the window, its pixel format
// and rendering context in order, and giving them back in reverse.
#include "app/game_window.h"

#include "app/seam_messages.h"
#include "app/window_proc.h"
#include "render/renderer_setup.h"

// OpenGameWindow stores each handle in this shared record as soon as it has it, and
// CloseGameWindow releases whichever are not null, so one routine undoes both a half-finished
// opening and a normal run. fullscreenMode is at first the player's request; once the window is
// being built it also tells CloseGameWindow whether the display mode and cursor need restoring.
WindowContext windowContext;

namespace {

void ShowSetupError(const char* text, BoxIcon icon = BoxIcon::Exclamation) {
    ShowMessageBox(nullptr, text, "ERROR", BoxButtons::Ok, icon);
}

void ShowShutdownError(const char* text) {
    ShowMessageBox(nullptr, text, "SHUTDOWN ERROR", BoxButtons::Ok, BoxIcon::Information);
}

// A step after the display-mode change failed: release what exists first, so
// the display and cursor are back before the player reads the message.
bool FailAfterModeChange(const char* text) {
    CloseGameWindow();
    ShowSetupError(text);
    return false;
}

}  // namespace

bool OpenGameWindow(const char* title, int width, int height, int colourBits, bool fullscreen) {
    WindowContext& w = windowContext;
    w.fullscreenMode = fullscreen;

    WindowClass windowClass;
    windowClass.name = "OpenGL";
    windowClass.procedure = GameWindowProc;
    if (!RegisterWindowClass(windowClass)) {
        ShowSetupError("Failed To Register The Window Class.");
        // A plain return: no handle is held and the display mode is unchanged, while
        // fullscreenMode may already be true and would make CloseGameWindow restore a mode that
        // was never set.
        return false;
    }

    if (w.fullscreenMode && !ChangeDisplayMode(width, height, colourBits)) {
        // Asked through AskYesNo rather than ShowMessageBox, so the answer is recorded, and a
        // replay answers it without showing a box.
        const BoxAnswer answer = AskYesNo(
            "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed "
            "Mode Instead?",
            "Kado GL", BoxIcon::Exclamation);
        if (answer != BoxAnswer::Yes) {
            ShowSetupError("Program Will Now Close.", BoxIcon::Stop);
            return false;
        }
        // Cleared before the style is chosen: if 800 by 600 at 16 bits is refused and the player
        // answers Yes, the window is still 800 by 600 but Windowed, the cursor stays visible, and
        // closing leaves the display mode alone.
        w.fullscreenMode = false;
    }

    WindowRequest request;
    request.className = windowClass.name;
    request.title = title;
    request.width = width;
    request.height = height;
    if (w.fullscreenMode) {
        SetCursorVisible(false);  // hidden before the window exists
        request.style = WindowStyle::Fullscreen;
    } else {
        request.style = WindowStyle::Windowed;
    }

    w.windowHandle = CreatePlatformWindow(request);
    if (w.windowHandle == nullptr) {
        return FailAfterModeChange("Window Creation Error.");
    }
    w.deviceContext = GetDeviceContext(w.windowHandle);
    if (w.deviceContext == nullptr) {
        return FailAfterModeChange("Can't Create A GL Device Context.");
    }

    PixelFormatRequest pixelFormat;
    pixelFormat.colourBits = colourBits;
    pixelFormat.depthBits = 16;
    // Zero means no format was found; any other value is handed on to ApplyPixelFormat.
    const int format = FindPixelFormat(w.deviceContext, pixelFormat);
    if (format == 0) {
        return FailAfterModeChange("Can't Find A Suitable PixelFormat.");
    }
    if (!ApplyPixelFormat(w.deviceContext, format, pixelFormat)) {
        return FailAfterModeChange("Can't Set The PixelFormat.");
    }
    w.renderingContext = CreateRenderingContext(w.deviceContext);
    if (w.renderingContext == nullptr) {
        return FailAfterModeChange("Can't Create A GL Rendering Context.");
    }
    // GL commands act on the current context, so this precedes the view and renderer setup.
    if (!MakeContextCurrent(w.deviceContext, w.renderingContext)) {
        return FailAfterModeChange("Can't Activate The GL Rendering Context.");
    }

    ShowPlatformWindow(w.windowHandle);
    BringWindowToFront(w.windowHandle);
    FocusPlatformWindow(w.windowHandle);
    // The requested size, not the drawing area: the first size message corrects it.
    ResizeView(width, height);

    if (!SetupRenderer()) {
        return FailAfterModeChange("Initialization Failed.");
    }
    return true;
}

void CloseGameWindow() {
    WindowContext& w = windowContext;
    if (w.renderingContext != nullptr) {
        // Detached before it is deleted, so the context is no longer current when it goes.
        if (!DetachCurrentContext()) {
            ShowShutdownError("Release Of DC And RC Failed.");
        }
        if (!DeleteRenderingContext(w.renderingContext)) {
            ShowShutdownError("Release Rendering Context Failed.");
        }
        w.renderingContext = nullptr;
    }
    // Releasing needs the window handle too, so this comes before the window is destroyed.
    if (w.deviceContext != nullptr && !ReleaseDeviceContext(w.windowHandle, w.deviceContext)) {
        ShowShutdownError("Release Device Context Failed.");
    }
    w.deviceContext = nullptr;
    if (w.windowHandle != nullptr && !DestroyPlatformWindow(w.windowHandle)) {
        ShowShutdownError("Could Not Release hWnd.");
    }
    // Cleared even after a failed release, as the other handles are, so a second call does not try
    // it again.
    w.windowHandle = nullptr;
    // Only after the window is gone does the display get its mode back.
    if (w.fullscreenMode) {
        RestoreDisplayMode();
        SetCursorVisible(true);
    }
}
