// Game controllers on the SDL backend: any pad SDL knows as a game controller
// plays through the same key messages the keyboard sends, mapped as every
// desktop maps them (platform/controller_keys.h).
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/controller_keys.h"
#include "platform/platform.h"

struct OpenController {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    PadInputs inputs;
};

struct SdlControllers {
    std::vector<OpenController> open;
    bool focused = false;     // the game window has the keyboard focus
    KeySet keyboardHeld = 0;  // as the keyboard's own KeyDown and KeyUp left them
};

extern SdlControllers sdlControllers;

// Starts SDL's game controllers; pads already plugged in and those plugged in
// later arrive as events. Without them the keyboard plays alone.
void StartControllers();
// Closes every open controller and forgets the keys it held, as at start.
void StopControllers();
// Takes a controller event into key messages; false when it is none.
bool PostControllerEvent(const SDL_Event& event);
// Whether a key message the keyboard makes goes on to the queue: not while a
// controller holds the same key, so that the key goes up only when the last
// of them lets it go.
bool KeyboardKeyPasses(MessageKind kind, std::uintptr_t virtualKey);
// The game window gained or lost the focus; losing it releases what the
// controllers held.
void ControllerFocusChanged(bool focused);
