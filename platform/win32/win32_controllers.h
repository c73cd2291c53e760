// Game controllers on the Win32 backend, through XInput: its state of each of
// the four pads is read at the start of every frame and the changes become
// key messages in the window's queue, mapped as every desktop maps pads
// (platform/controller_keys.h). XInput is loaded at run time, so that a
// system without it plays with the keyboard alone.
#pragma once

#include <windows.h>
// xinput.h needs windows.h before it.
#include <xinput.h>

#include <cstdint>

#include "platform/controller_keys.h"
#include "platform/platform.h"

using XInputGetStateFunction = DWORD(WINAPI*)(DWORD userIndex, XINPUT_STATE* state);

// A pad's key messages come to the queue as this message, so that the queue
// can tell them from the keyboard's: wParam and lParam are a key message's.
inline constexpr UINT kPadKeyMessage = WM_APP + 1;

struct Win32Pad {
    bool connected = false;
    PadInputs inputs;
    // XInput is slow to answer for a slot with no pad (it looks for one each
    // time), so an empty slot is asked again only this long after.
    std::uint64_t nextProbeMs = 0;
};

inline constexpr std::uint64_t kEmptySlotProbeMs = 1000;

struct Win32Controllers {
    XInputGetStateFunction getState = nullptr;  // none without XInput
    Win32Pad pads[XUSER_MAX_COUNT];
    bool focused = false;     // the game window has the keyboard focus
    KeySet keyboardHeld = 0;  // as the keyboard's own key messages left it
};

extern Win32Controllers win32Controllers;

// Loads XInputGetState from the newest XInput the system has.
void StartControllers();
// Reads every pad through `getState` (the system's, loaded by
// StartControllers; none reads nothing) and queues the keys' changes; `nowMs`
// is a millisecond clock (GetTickCount64's), for when an empty slot is asked again.
void PollControllers(XInputGetStateFunction getState, std::uint64_t nowMs);
// Whether a key message of the keyboard goes on: not while a pad holds the
// same key, so that the key goes up only when the last of them lets it go.
bool KeyboardKeyPasses(MessageKind kind, std::uintptr_t virtualKey);
// The game window gained or lost the keyboard focus; losing it releases what
// the pads held.
void ControllerFocusChanged(bool focused);
