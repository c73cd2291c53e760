// Game controllers on the SDL backend: any pad SDL knows as a game controller
// plays through the same key messages the keyboard sends (the D-pad and the
// left stick are the arrow keys, south is Enter, east and Start are Escape),
// so that the tap handling and the game's rules see one keyboard.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"

// The keys a controller can hold, each a bit in a KeySet.
enum ControllerKey : unsigned {
    kControllerUp,
    kControllerDown,
    kControllerLeft,
    kControllerRight,
    kControllerEnter,
    kControllerEscape,
    kControllerKeyCount,
};
using KeySet = std::uint8_t;

// What a pad has pressed, each a bit in an InputSet: its buttons, and the left
// stick read as four directions.
using InputSet = std::uint16_t;

struct OpenController {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    InputSet held = 0;  // as the pad is now, whatever the focus
    // Pressed while the game window had the focus and not let go since: only
    // these hold keys, so that nothing pressed elsewhere acts on coming back.
    InputSet counted = 0;
};

struct SdlControllers {
    std::vector<OpenController> open;
    bool focused = false;     // the game window has the keyboard focus
    KeySet keyboardHeld = 0;  // as the keyboard's own KeyDown and KeyUp left them
};

extern SdlControllers sdlControllers;

// The stick: pushed half way a direction is pressed; it stays pressed until
// the stick comes back within a quarter of the way, so that a stick held near
// the line never chatters and a resting one, even a worn one a little off
// centre, presses nothing.
inline constexpr int kStickPush = 16384;
inline constexpr int kStickRest = 8192;
// The direction of one stick axis: -1, 0 or 1, from the one before and the
// position now (-32768 to 32767).
int StickDirection(int before, int position);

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
