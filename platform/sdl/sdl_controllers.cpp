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

// The keyboard's key of each ControllerKey, for the key message's lParam.
constexpr SDL_Scancode kScancodes[kControllerKeyCount] = {
    SDL_SCANCODE_UP,    SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,
    SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE,
};

struct ButtonInput {
    SDL_GameControllerButton button;
    ControllerInput input;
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
            return InputBit(known.input);
        }
    }
    return 0;
}

// The stick's inputs after a move along one of SDL's axes; y grows downward.
InputSet AfterAxisMove(InputSet held, int axis, int position) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        return AfterStickMove(held, StickAxis::X, position);
    }
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        return AfterStickMove(held, StickAxis::Y, position);
    }
    return held;
}

// The inputs a pad holds as SDL knows it now, as when it is plugged in.
InputSet HeldNow(SDL_GameController* controller) {
    InputSet held = 0;
    for (const ButtonInput& known : kButtons) {
        if (SDL_GameControllerGetButton(controller, known.button) != 0) {
            held |= InputBit(known.input);
        }
    }
    for (const SDL_GameControllerAxis axis :
         {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY}) {
        held = AfterAxisMove(held, axis, SDL_GameControllerGetAxis(controller, axis));
    }
    return held;
}

KeySet KeysOfControllers() {
    KeySet keys = 0;
    for (const OpenController& pad : sdlControllers.open) {
        keys |= KeysOfInputs(pad.inputs.counted);
    }
    return keys;
}

KeySet KeysHeld() {
    return KeysOfControllers() | sdlControllers.keyboardHeld;
}

// Queues a press for each key held now and not `before`, a release for each
// the other way, as the keyboard's own messages are made.
void PostKeyChanges(KeySet before) {
    if (sdlBackend.window.sdlWindow == nullptr) {
        return;
    }
    for (const KeyChange& change : KeyChanges(before, KeysHeld())) {
        std::intptr_t lParam =
            1 | (static_cast<std::intptr_t>(kScancodes[change.key]) & kKeyScancodeMask)
                    << kKeyScancodeShift;
        if (!change.down) {
            lParam |= kKeyWasDownFlag | kKeyReleasedFlag;
        }
        sdlBackend.messages.push_back({&sdlBackend.window,
                                       change.down ? MessageKind::KeyDown : MessageKind::KeyUp,
                                       kControllerVirtualKeys[change.key], lParam});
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

void Change(OpenController& pad, InputSet held) {
    const KeySet before = KeysHeld();
    ChangePadInputs(pad.inputs, held, sdlControllers.focused);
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
    sdlControllers.open.push_back({id, controller, {HeldNow(controller), 0}});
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

}  // namespace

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
                const InputSet held = pad->inputs.held;
                Change(*pad, event.cbutton.state == SDL_PRESSED
                                 ? held | input
                                 : held & static_cast<InputSet>(~input));
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (OpenController* pad = Find(event.caxis.which)) {
                Change(*pad, AfterAxisMove(pad->inputs.held, event.caxis.axis, event.caxis.value));
            }
            return true;
        default:
            return false;
    }
}

bool KeyboardKeyPasses(MessageKind kind, std::uintptr_t virtualKey) {
    return KeyboardKeyPasses(sdlControllers.keyboardHeld, KeysOfControllers(), kind, virtualKey);
}

void ControllerFocusChanged(bool focused) {
    const KeySet before = KeysHeld();
    sdlControllers.focused = focused;
    if (!focused) {
        for (OpenController& pad : sdlControllers.open) {
            pad.inputs.counted = 0;
        }
    }
    PostKeyChanges(before);
}
