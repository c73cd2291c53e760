// Game controllers on the SDL backend. Each pad's buttons and stick are read
// as inputs; an input pressed while the game window has the focus holds its
// key. A key is down while the keyboard or any input holds it: it is pressed
// when the first of them takes it and released when the last lets it go, so
// the queue sees one keyboard. Unplugging a pad or losing the focus lets go
// of everything the pads held.
#include "platform/sdl/sdl_controllers.h"

#include <SDL.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_key_bits.h"

SdlControllers sdlControllers;

namespace {

struct KeyOfController {
    std::uintptr_t virtualKey;
    SDL_Scancode scancode;  // the keyboard's key of that code, for the message's lParam
};

constexpr KeyOfController kKeys[kControllerKeyCount] = {
    {kKeyUp, SDL_SCANCODE_UP},        {kKeyDown, SDL_SCANCODE_DOWN},
    {kKeyLeft, SDL_SCANCODE_LEFT},    {kKeyRight, SDL_SCANCODE_RIGHT},
    {kKeyEnter, SDL_SCANCODE_RETURN}, {kKeyEscape, SDL_SCANCODE_ESCAPE},
};

// A pad's inputs, each a bit of an InputSet, and the key each holds.
enum Input : unsigned {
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
    kInputCount,
};

constexpr ControllerKey kKeyOfInput[kInputCount] = {
    kControllerUp,    kControllerDown,   kControllerLeft,   kControllerRight,
    kControllerUp,    kControllerDown,   kControllerLeft,   kControllerRight,
    kControllerEnter, kControllerEscape, kControllerEscape,
};

constexpr InputSet Bit(Input input) {
    return static_cast<InputSet>(1u << input);
}

struct ButtonInput {
    SDL_GameControllerButton button;
    Input input;
};

constexpr ButtonInput kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kDpadRight},
    {SDL_CONTROLLER_BUTTON_A, kSouth},
    {SDL_CONTROLLER_BUTTON_B, kEast},
    {SDL_CONTROLLER_BUTTON_START, kStart},
};

// The input of a button, 0 for a button the game does not use.
InputSet ButtonBit(int button) {
    for (const ButtonInput& known : kButtons) {
        if (known.button == button) {
            return Bit(known.input);
        }
    }
    return 0;
}

// The stick's inputs after a move along one axis; y grows downward.
InputSet AfterStickMove(InputSet held, int axis, int position) {
    Input negative = kStickLeft;
    Input positive = kStickRight;
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        negative = kStickUp;
        positive = kStickDown;
    } else if (axis != SDL_CONTROLLER_AXIS_LEFTX) {
        return held;
    }
    const InputSet both = Bit(negative) | Bit(positive);
    const int before = (held & Bit(negative)) != 0 ? -1 : (held & Bit(positive)) != 0 ? 1 : 0;
    const int now = StickDirection(before, position);
    InputSet after = held & static_cast<InputSet>(~both);
    if (now < 0) {
        after |= Bit(negative);
    } else if (now > 0) {
        after |= Bit(positive);
    }
    return after;
}

// The inputs a pad holds as SDL knows it now, as when it is plugged in.
InputSet HeldNow(SDL_GameController* controller) {
    InputSet held = 0;
    for (const ButtonInput& known : kButtons) {
        if (SDL_GameControllerGetButton(controller, known.button) != 0) {
            held |= Bit(known.input);
        }
    }
    for (const SDL_GameControllerAxis axis :
         {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY}) {
        held = AfterStickMove(held, axis, SDL_GameControllerGetAxis(controller, axis));
    }
    return held;
}

KeySet KeysOfControllers() {
    KeySet keys = 0;
    for (const OpenController& pad : sdlControllers.open) {
        for (unsigned input = 0; input < kInputCount; ++input) {
            if ((pad.counted & (1u << input)) != 0) {
                keys |= static_cast<KeySet>(1u << kKeyOfInput[input]);
            }
        }
    }
    return keys;
}

KeySet KeysHeld() {
    return KeysOfControllers() | sdlControllers.keyboardHeld;
}

// Queues a press for each key held now and not `before`, a release for each
// the other way, as the keyboard's own messages are made.
void PostKeyChanges(KeySet before) {
    const KeySet after = KeysHeld();
    if (after == before || sdlBackend.window.sdlWindow == nullptr) {
        return;
    }
    for (unsigned key = 0; key < kControllerKeyCount; ++key) {
        const bool was = (before & (1u << key)) != 0;
        const bool is = (after & (1u << key)) != 0;
        if (was == is) {
            continue;
        }
        std::intptr_t lParam =
            1 | (static_cast<std::intptr_t>(kKeys[key].scancode) & kKeyScancodeMask)
                    << kKeyScancodeShift;
        if (was) {
            lParam |= kKeyWasDownFlag | kKeyReleasedFlag;
        }
        sdlBackend.messages.push_back({&sdlBackend.window,
                                       is ? MessageKind::KeyDown : MessageKind::KeyUp,
                                       kKeys[key].virtualKey, lParam});
    }
}

OpenController* Find(SDL_JoystickID id) {
    for (OpenController& pad : sdlControllers.open) {
        if (pad.id == id) {
            return &pad;
        }
    }
    return nullptr;
}

// What the pad holds is now `held`: what it pressed counts if the window has
// the focus, what it let go stops counting.
void Change(OpenController& pad, InputSet held) {
    const KeySet before = KeysHeld();
    const InputSet pressed = held & static_cast<InputSet>(~pad.held);
    const InputSet released = pad.held & static_cast<InputSet>(~held);
    pad.held = held;
    pad.counted = (pad.counted & static_cast<InputSet>(~released)) |
                  (sdlControllers.focused ? pressed : InputSet{0});
    PostKeyChanges(before);
}

void Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id) != nullptr) {
        SDL_GameControllerClose(controller);  // told twice: the second reference goes
        return;
    }
    // Whatever is held at plugging in counts from its next press.
    sdlControllers.open.push_back({id, controller, HeldNow(controller), 0});
}

void Close(SDL_JoystickID id) {
    auto& open = sdlControllers.open;
    const auto pad = std::find_if(open.begin(), open.end(),
                                  [id](const OpenController& p) { return p.id == id; });
    if (pad == open.end()) {
        return;
    }
    const KeySet before = KeysHeld();
    SDL_GameControllerClose(pad->controller);
    open.erase(pad);
    PostKeyChanges(before);
}

int ControllerKeyOf(std::uintptr_t virtualKey) {
    for (unsigned key = 0; key < kControllerKeyCount; ++key) {
        if (kKeys[key].virtualKey == virtualKey) {
            return static_cast<int>(key);
        }
    }
    return -1;
}

}  // namespace

int StickDirection(int before, int position) {
    if (position <= -kStickPush || (before < 0 && position < -kStickRest)) {
        return -1;
    }
    if (position >= kStickPush || (before > 0 && position > kStickRest)) {
        return 1;
    }
    return 0;
}

void StartControllers() {
    // The focus is judged here from the window's own events; SDL's judging
    // would drop presses made elsewhere and leave the pad's state unknown.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Buttons by place, not by label: south is Enter on every pad, Nintendo's too.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Its failure leaves the keyboard alone, as on a machine without pads.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void StopControllers() {
    for (const OpenController& pad : sdlControllers.open) {
        SDL_GameControllerClose(pad.controller);
    }
    sdlControllers = SdlControllers{};
}

bool PostControllerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);  // a device index here, an instance id below
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (OpenController* pad = Find(event.cbutton.which)) {
                const InputSet input = ButtonBit(event.cbutton.button);
                Change(*pad, event.cbutton.state == SDL_PRESSED
                                 ? pad->held | input
                                 : pad->held & static_cast<InputSet>(~input));
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (OpenController* pad = Find(event.caxis.which)) {
                Change(*pad, AfterStickMove(pad->held, event.caxis.axis, event.caxis.value));
            }
            return true;
        default:
            return false;
    }
}

bool KeyboardKeyPasses(MessageKind kind, std::uintptr_t virtualKey) {
    const int key = ControllerKeyOf(virtualKey);
    // System keys leave the key image alone, so they pass as they are.
    if (key < 0 || (kind != MessageKind::KeyDown && kind != MessageKind::KeyUp)) {
        return true;
    }
    const KeySet bit = static_cast<KeySet>(1u << key);
    if (kind == MessageKind::KeyDown) {
        sdlControllers.keyboardHeld |= bit;
    } else {
        sdlControllers.keyboardHeld &= static_cast<KeySet>(~bit);
    }
    return (KeysOfControllers() & bit) == 0;
}

void ControllerFocusChanged(bool focused) {
    const KeySet before = KeysHeld();
    sdlControllers.focused = focused;
    if (!focused) {
        for (OpenController& pad : sdlControllers.open) {
            pad.counted = 0;
        }
    }
    PostKeyChanges(before);
}
