// A box over the shown game window, under a window manager: the box takes the
// focus, and SDL would then minimise a fullscreen game (its default on focus
// loss) and give the display its own mode back; the focus loss reaches SDL
// only once the box is answered, so the game would stay iconic behind an
// empty desktop. While a box is up, and until the game has the focus again,
// SDL minimises nothing; after the box the game is raised and asks for the
// focus. A focus loss still releases every held key, as SDL always does.
#include <SDL.h>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_box_focus.h"

namespace {

// How long after a box the game waits for the focus before SDL's own rule is
// back; a window manager that gives none leaves the game shown all the same.
constexpr Uint64 kFocusWaitMs = 2000;

struct BoxFocus {
    bool holding = false;  // SDL's minimising on focus loss is held off
    Uint64 deadline = 0;   // SDL_GetTicks64 time at which it is back regardless
};

BoxFocus boxFocus;

SDL_Window* ShownGameWindow() {
    SDL_Window* sdlWindow = sdlBackend.window.sdlWindow;
    if (sdlWindow == nullptr || (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN) == 0) {
        return nullptr;
    }
    return sdlWindow;
}

void EndHolding() {
    boxFocus = BoxFocus{};
    SDL_ResetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS);
}

}  // namespace

void KeepWindowThroughBox() {
    if (ShownGameWindow() == nullptr) {
        return;
    }
    boxFocus.holding = true;
    boxFocus.deadline = 0;  // none while the box is up
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

void ShowWindowAfterBox() {
    if (!boxFocus.holding) {
        return;
    }
    SDL_Window* sdlWindow = ShownGameWindow();
    if (sdlWindow == nullptr) {
        EndHolding();
        return;
    }
    boxFocus.deadline = SDL_GetTicks64() + kFocusWaitMs;
    if ((SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_MINIMIZED) != 0) {
        SDL_RestoreWindow(sdlWindow);
    }
    // Raising asks the window manager for the focus as well.
    SDL_RaiseWindow(sdlWindow);
}

void FinishShowingAfterBox() {
    if (!boxFocus.holding || boxFocus.deadline == 0) {
        return;
    }
    SDL_Window* sdlWindow = sdlBackend.window.sdlWindow;
    if (sdlWindow == nullptr || SDL_GetKeyboardFocus() == sdlWindow ||
        SDL_GetTicks64() >= boxFocus.deadline) {
        EndHolding();
    }
}
