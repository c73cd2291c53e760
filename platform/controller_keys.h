// What a game controller's inputs mean as keys, the same for every desktop
// backend: the D-pad and the left stick are the arrow keys, south is Enter,
// east and Start are Escape; the stick's dead zone and hysteresis; what a pad
// pressed counts only while the game window has the focus; and a key is down
// while the keyboard or any pad holds it. Each backend reads its pads its own
// way (SDL's events, XInput's states) and sends the key changes as key
// messages, so that the tap handling and the game's rules see one keyboard.
#pragma once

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

// The virtual-key code of each ControllerKey.
inline constexpr std::uintptr_t kControllerVirtualKeys[kControllerKeyCount] = {
    kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyEnter, kKeyEscape,
};

// A pad's inputs, each a bit of an InputSet: the buttons the game uses, and
// the left stick read as four directions.
enum ControllerInput : unsigned {
    kDpadUp,
    kDpadDown,
    kDpadLeft,
    kDpadRight,
    kStickUp,
    kStickDown,
    kStickLeft,
    kStickRight,
    kSouth,  // A, Cross
    kEast,   // B, Circle
    kStart,
    kControllerInputCount,
};
using InputSet = std::uint16_t;

constexpr InputSet InputBit(ControllerInput input) {
    return static_cast<InputSet>(1u << input);
}

// The stick: pushed half way a direction is pressed; it stays pressed until
// the stick comes back within a quarter of the way, so that a stick held near
// the line never chatters and a resting one, even a worn one a little off
// centre, presses nothing.
inline constexpr int kStickPush = 16384;
inline constexpr int kStickRest = 8192;
// The direction of one stick axis: -1, 0 or 1, from the one before and the
// position now (-32768 to 32767).
int StickDirection(int before, int position);

enum class StickAxis {
    X,  // grows to the right
    Y,  // grows downward
};
// The stick's inputs after a move along one axis.
InputSet AfterStickMove(InputSet held, StickAxis axis, int position);

// One pad's inputs, as the pad is now and as they count.
struct PadInputs {
    InputSet held = 0;  // whatever the focus
    // Pressed while the game window had the focus and not let go since: only
    // these hold keys, so that nothing pressed elsewhere acts on coming back.
    InputSet counted = 0;
};

// What the pad holds is now `held`: what it pressed counts if the window has
// the focus, what it let go stops counting.
void ChangePadInputs(PadInputs& pad, InputSet held, bool focused);
// The keys a pad's counted inputs hold.
KeySet KeysOfInputs(InputSet counted);

// Whether a key message the keyboard makes goes on to the queue: not while a
// pad holds the same key (`padKeys`), so that the key goes up only when the
// last of them lets it go. Keeps what the keyboard holds in `keyboardHeld`.
bool KeyboardKeyPasses(KeySet& keyboardHeld, KeySet padKeys, MessageKind kind,
                       std::uintptr_t virtualKey);

// A key that went down or up between two KeySets, for its key message.
struct KeyChange {
    ControllerKey key;
    bool down;
};
std::vector<KeyChange> KeyChanges(KeySet before, KeySet after);
