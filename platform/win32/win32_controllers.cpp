// XInput's pads as keys: each pad's buttons and left stick read as inputs,
// the changes since the last reading posted as key messages to the window.
#include "platform/win32/win32_controllers.h"

#include "platform/win32/win32_backend.h"

Win32Controllers win32Controllers;

namespace {

struct ButtonInput {
    WORD button;
    ControllerInput input;
};

constexpr ButtonInput kButtons[] = {
    {XINPUT_GAMEPAD_DPAD_UP, kDpadUp},
    {XINPUT_GAMEPAD_DPAD_DOWN, kDpadDown},
    {XINPUT_GAMEPAD_DPAD_LEFT, kDpadLeft},
    {XINPUT_GAMEPAD_DPAD_RIGHT, kDpadRight},
    {XINPUT_GAMEPAD_A, kSouth},
    {XINPUT_GAMEPAD_B, kEast},
    {XINPUT_GAMEPAD_START, kStart},
};

// The oldest is on every Windows since Vista; the newer ones come first.
constexpr const char* kXInputLibraries[] = {"xinput1_4.dll", "xinput1_3.dll", "xinput9_1_0.dll"};

// What the pad holds as XInput tells it; the stick read from how it held before.
InputSet HeldNow(const XINPUT_GAMEPAD& pad, InputSet before) {
    InputSet held = 0;
    for (const ButtonInput& known : kButtons) {
        if ((pad.wButtons & known.button) != 0) {
            held |= InputBit(known.input);
        }
    }
    const InputSet stick =
        InputBit(kStickUp) | InputBit(kStickDown) | InputBit(kStickLeft) | InputBit(kStickRight);
    InputSet moved = before & stick;
    moved = AfterStickMove(moved, StickAxis::X, pad.sThumbLX);
    // XInput's y grows upward: negated, so that the lines lie as far up as down.
    moved = AfterStickMove(moved, StickAxis::Y, -static_cast<int>(pad.sThumbLY));
    return held | moved;
}

KeySet KeysOfPads() {
    KeySet keys = 0;
    for (const Win32Pad& pad : win32Controllers.pads) {
        keys |= KeysOfInputs(pad.inputs.counted);
    }
    return keys;
}

KeySet KeysHeld() {
    return KeysOfPads() | win32Controllers.keyboardHeld;
}

// Posts a press for each key held now and not `before`, a release for each
// the other way, with the flags and scan code the keyboard's would carry.
void PostKeyChanges(KeySet before) {
    const HWND window = win32Backend.window.hwnd;
    if (window == nullptr) {
        return;
    }
    for (const KeyChange& change : KeyChanges(before, KeysHeld())) {
        const std::uintptr_t virtualKey = kControllerVirtualKeys[change.key];
        const UINT scanCode = MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
        std::intptr_t lParam = 1 | static_cast<std::intptr_t>(scanCode & 0xFF) << 16;
        if (!change.down) {
            lParam |= kKeyWasDownFlag | kKeyReleasedFlag;
        }
        PostMessageA(window, kPadKeyMessage, virtualKey, lParam);
    }
}

}  // namespace

void StartControllers() {
    for (const char* name : kXInputLibraries) {
        if (const HMODULE library = LoadLibraryA(name)) {
            win32Controllers.getState = reinterpret_cast<XInputGetStateFunction>(
                reinterpret_cast<void*>(GetProcAddress(library, "XInputGetState")));
            if (win32Controllers.getState != nullptr) {
                return;
            }
            FreeLibrary(library);
        }
    }
}

void PollControllers(XInputGetStateFunction getState, std::uint64_t nowMs) {
    if (getState == nullptr) {
        return;
    }
    Win32Controllers& c = win32Controllers;
    const KeySet before = KeysHeld();
    for (DWORD user = 0; user < XUSER_MAX_COUNT; ++user) {
        Win32Pad& pad = c.pads[user];
        if (!pad.connected && nowMs < pad.nextProbeMs) {
            continue;
        }
        XINPUT_STATE state{};
        if (getState(user, &state) != ERROR_SUCCESS) {
            pad = Win32Pad{};  // unplugged: whatever it held goes up
            pad.nextProbeMs = nowMs + kEmptySlotProbeMs;
            continue;
        }
        const InputSet held = HeldNow(state.Gamepad, pad.inputs.held);
        if (!pad.connected) {
            // Whatever is held at plugging in counts from its next press.
            pad = Win32Pad{true, {held, 0}};
        } else {
            ChangePadInputs(pad.inputs, held, c.focused);
        }
    }
    PostKeyChanges(before);
}

bool KeyboardKeyPasses(MessageKind kind, std::uintptr_t virtualKey) {
    return KeyboardKeyPasses(win32Controllers.keyboardHeld, KeysOfPads(), kind, virtualKey);
}

void ControllerFocusChanged(bool focused) {
    Win32Controllers& c = win32Controllers;
    const KeySet before = KeysHeld();
    c.focused = focused;
    if (!focused) {
        for (Win32Pad& pad : c.pads) {
            pad.inputs.counted = 0;
        }
    }
    PostKeyChanges(before);
}
