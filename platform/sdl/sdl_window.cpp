// The window of the SDL backend: the class (which starts SDL's video), the
// window itself, its outer size, showing (with its names and icon), focus and
// destruction.
#include <SDL.h>

#include <cstring>

#include "platform/linux_desktop/quitting_signals.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_identity.h"
#include "platform/sdl/sdl_native_handles.h"
#include "platform/x11/lost_display.h"
#include "platform/x11/mode_share.h"

namespace {

// How long after showing a window manager may take to tell its frame.
constexpr Uint64 kFrameWaitMs = 3000;

}  // namespace

bool RegisterWindowClass(const WindowClass& windowClass) {
    SdlBackend& b = sdlBackend;
    if (windowClass.name == nullptr || windowClass.procedure == nullptr || !b.className.empty()) {
        return false;
    }
    if (QuitSignalled()) {
        return false;  // a quitting signal came before the window: the game ends without one
    }
    // The class name stays the game's own: the desktop knows the window by the
    // menu entry's names, and SDL reads the Wayland one when its video starts.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    NameAppForWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // SDL's video start installs its own X error handling; ours comes after.
    CatchLostDisplay();
    // No screen saver and no display power-down while the game runs.
    SDL_DisableScreenSaver();
    b.className = windowClass.name;
    b.procedure = windowClass.procedure;
    return true;
}

WindowHandle CreatePlatformWindow(const WindowRequest& request) {
    SdlBackend& b = sdlBackend;
    PlatformWindow& window = b.window;
    if (b.className.empty() || request.className == nullptr || b.className != request.className ||
        window.sdlWindow != nullptr) {
        return nullptr;
    }
    const bool fullscreen = request.style == WindowStyle::Fullscreen;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!fullscreen) {
        flags |= SDL_WINDOW_RESIZABLE;
    } else if (b.displayModeChosen) {
        flags |= SDL_WINDOW_FULLSCREEN;  // a real mode switch, made when the window is shown
    } else {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;  // covering the display in the mode it has
    }
    // Plain for now: the OpenGL visual is fixed when the pixel format is set.
    SDL_Window* sdlWindow =
        SDL_CreateWindow(request.title != nullptr ? request.title : "", request.x, request.y,
                         request.width, request.height, flags);
    if (sdlWindow == nullptr) {
        return nullptr;
    }
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN &&
        SDL_SetWindowDisplayMode(sdlWindow, &b.displayMode) != 0) {
        SDL_DestroyWindow(sdlWindow);
        return nullptr;
    }
    window = PlatformWindow{};
    window.sdlWindow = sdlWindow;
    window.style = request.style;
    window.title = request.title != nullptr ? request.title : "";
    window.toldWidth = request.width;
    window.toldHeight = request.height;
    return &window;
}

void ShowPlatformWindow(WindowHandle window) {
    if (!IsBackendWindow(window)) {
        return;
    }
    if (window->style == WindowStyle::Windowed) {
        HintViewBound(*window);  // a fullscreen window takes the display's size anyway
    }
    LearnRealSize(*window);
    RedirectForeignResizes(*window);
    // Named before it is mapped: a window manager reads the class once, then.
    GiveWindowIdentity(window->sdlWindow);
    if (window->style == WindowStyle::Fullscreen && sdlBackend.displayModeChosen) {
        // Showing it switches the mode.
        HoldDisplayModeFor(X11WindowOf(window->sdlWindow).display, sdlBackend.displayMode.w,
                           sdlBackend.displayMode.h);
    }
    SDL_ShowWindow(window->sdlWindow);
    if (window->style == WindowStyle::Windowed) {
        window->outerSizePending = true;
        window->outerSizeDeadline = SDL_GetTicks64() + kFrameWaitMs;
        FitOuterSizeWhenFramed();
    }
}

void FitOuterSizeWhenFramed() {
    PlatformWindow& window = sdlBackend.window;
    if (!window.outerSizePending || window.sdlWindow == nullptr) {
        return;
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    const bool known =
        SDL_GetWindowBordersSize(window.sdlWindow, &top, &left, &bottom, &right) == 0;
    if (!known || (top | left | bottom | right) == 0) {
        // No frame (yet): the drawing area keeps the requested size.
        if (!known || SDL_GetTicks64() >= window.outerSizeDeadline) {
            window.outerSizePending = false;
        }
        return;
    }
    window.outerSizePending = false;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    SDL_GetWindowSize(window.sdlWindow, &width, &height);
    SDL_GetWindowPosition(window.sdlWindow, &x, &y);
    // SDL places the drawing area; moving it by the frame keeps the outer corner.
    SDL_SetWindowSize(window.sdlWindow, width - left - right, height - top - bottom);
    SDL_SetWindowPosition(window.sdlWindow, x + left, y + top);
}

void BringWindowToFront(WindowHandle window) {
    if (IsBackendWindow(window)) {
        SDL_RaiseWindow(window->sdlWindow);
    }
}

void FocusPlatformWindow(WindowHandle window) {
    // Raising asks the window manager for the focus; without one, SDL gives the
    // shown window the focus itself.
    BringWindowToFront(window);
}

WindowHandle FocusedWindow() {
    PlatformWindow& window = sdlBackend.window;
    if (window.sdlWindow != nullptr && SDL_GetKeyboardFocus() == window.sdlWindow) {
        return &window;
    }
    return nullptr;
}

bool DestroyPlatformWindow(WindowHandle window) {
    if (!IsBackendWindow(window)) {
        return false;
    }
    // Destroying a fullscreen window gives the display back its desktop mode.
    SDL_DestroyWindow(window->sdlWindow);
    *window = PlatformWindow{};
    return true;
}

void SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
