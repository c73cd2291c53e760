// What the sdl queue tests share: SDL's video under its dummy driver with one
// hidden window, the game's keys by name, SDL key events pushed by name, and
// the key image a frame sees, as the window procedure keeps it.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

struct KeyName {
    const char* name;
    std::uintptr_t virtualKey;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
};

// The key of that name among the game's six (Up, Down, Left, Right, Enter,
// Escape) and F4 and F10, which system keys are tried with; a failure of the
// calling test, and null, for any other.
const KeyName* KeyNamed(const std::string& name);

// The name of the key with that virtual-key code, or the code in decimal.
std::string KeyNameOf(std::uintptr_t virtualKey);

// Pushes one key event written as its kind and key: "+Escape" a press,
// "~Escape" an auto-repeat, "-Escape" a release; with SDL's `modifiers` held.
void PushKeyEvent(const std::string& written, Uint16 modifiers = 0);

// The key messages of one frame: the frame started and the queue emptied, as
// the main loop does before each frame, key taps spread over frames as it
// spreads them (app/key_taps.h).
std::vector<Message> TakeFrameKeyMessages();

// Every message the backend's queue gives now, as it gives them.
std::vector<Message> TakeQueuedMessages();

// The keys held down, and a check that the messages read as one keyboard's: a
// press only for a key that is up, an auto-repeat or a release only for one
// that is down.
struct KeyImage {
    std::bitset<256> down;

    void Take(const Message& message);

    // The keys down, in the order `names` gives, joined by `separator`; "" when none is.
    std::string Written(const std::vector<std::string>& names, const std::string& separator) const;
};

// SDL's video under its dummy driver with one hidden window, as the backend
// would have it; the backend's record and the key taps are reset after each test.
class DummyVideoTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};
