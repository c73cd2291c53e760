// SDL's keys in the words of key messages: virtual-key codes, and which keys
// are system keys.
#pragma once

#include <SDL.h>

#include <cstdint>

// The virtual-key code of a key, 0 when it has none. Letters, digits and
// punctuation follow the keyboard layout (`keycode`); where the layout gives
// no Latin character they fall back to the key's place (`scancode`). Without
// Num Lock the keypad keys are the navigation keys printed on them.
std::uintptr_t VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers);

// True for a system key: F10, Alt itself, or any key while Alt is held, but not
// with Ctrl as well (Ctrl+Alt is AltGr on many layouts and types characters).
bool IsSystemKey(std::uintptr_t virtualKey, Uint16 modifiers);
