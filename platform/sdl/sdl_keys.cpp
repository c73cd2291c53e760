// The key table of the SDL backend: scancodes and layout keycodes to
// virtual-key codes, and which keys are system keys.
#include "platform/sdl/sdl_keys.h"

#include "platform/platform.h"

namespace {

// Codes the game never names, so the platform header does not list them.
constexpr std::uintptr_t kKeyClear = 0x0C;  // keypad 5 without Num Lock
constexpr std::uintptr_t kKeyNumpadSeparator = 0x6C;
constexpr std::uintptr_t kKeySleep = 0x5F;
constexpr std::uintptr_t kKeyVolumeMute = 0xAD;
constexpr std::uintptr_t kKeyVolumeDown = 0xAE;
constexpr std::uintptr_t kKeyVolumeUp = 0xAF;
constexpr std::uintptr_t kKeyMediaNext = 0xB0;
constexpr std::uintptr_t kKeyMediaPrevious = 0xB1;
constexpr std::uintptr_t kKeyMediaStop = 0xB2;
constexpr std::uintptr_t kKeyMediaPlay = 0xB3;
constexpr std::uintptr_t kKeyOem102 = 0xE2;  // the extra key beside left Shift on ISO keyboards

// Punctuation by the character the layout puts on the key.
std::uintptr_t PunctuationKey(SDL_Keycode keycode) {
    switch (keycode) {
        case SDLK_SEMICOLON:
            return kKeySemicolon;
        case SDLK_EQUALS:
            return kKeyEquals;
        case SDLK_COMMA:
            return kKeyComma;
        case SDLK_MINUS:
            return kKeyMinus;
        case SDLK_PERIOD:
            return kKeyPeriod;
        case SDLK_SLASH:
            return kKeySlash;
        case SDLK_BACKQUOTE:
            return kKeyBackquote;
        case SDLK_LEFTBRACKET:
            return kKeyLeftBracket;
        case SDLK_BACKSLASH:
            return kKeyBackslash;
        case SDLK_RIGHTBRACKET:
            return kKeyRightBracket;
        case SDLK_QUOTE:
            return kKeyApostrophe;
        default:
            // Zero stands for no match: VirtualKeyFor then goes on to the key's place, so a real
            // code returned above must not be 0.
            return 0;
    }
}

// The keypad's digits and point: digits with Num Lock, navigation without.
std::uintptr_t KeypadKey(SDL_Scancode scancode, bool numLock) {
    // Indexed by the digit itself, from 0 to 9, so the order of the entries matters: 2, 4, 6 and 8
    // are the arrows.
    static constexpr std::uintptr_t kNavigation[10] = {
        kKeyInsert, kKeyEnd,   kKeyDown, kKeyPageDown, kKeyLeft,
        kKeyClear,  kKeyRight, kKeyHome, kKeyUp,       kKeyPageUp,
    };
    // Taken first, because the point lies outside the run of digits and the sum below would give
    // an index past the end of kNavigation.
    if (scancode == SDL_SCANCODE_KP_PERIOD) {
        return numLock ? kKeyNumpadDecimal : kKeyDelete;
    }
    // SDL orders the keypad 1 to 9, then 0.
    const int digit = scancode == SDL_SCANCODE_KP_0 ? 0 : scancode - SDL_SCANCODE_KP_1 + 1;
    // Keypad 7 is six places after keypad 1, so digit is 7: kKeyNumpad0 + 7 with Num Lock,
    // kNavigation[7] or Home without. Without its own case, keypad 0 would come out as 10, one
    // past the table.
    return numLock ? kKeyNumpad0 + static_cast<std::uintptr_t>(digit) : kNavigation[digit];
}

// The keys that are neither letters, digits, function keys nor the keypad's
// digits, by their place.
struct PlacedCode {
    SDL_Scancode scancode;
    std::uintptr_t key;
};

// Searched from the top by scancode, so a second row for the same scancode would not be reached.
// Different places may share a code: both Enters, and the left and right Control, Shift and Alt,
// cannot be told apart by the code alone. The punctuation rows serve layouts whose character on
// that key PunctuationKey does not know.
constexpr PlacedCode kPlacedKeys[] = {
    {SDL_SCANCODE_0, kKeyDigit0},
    {SDL_SCANCODE_RETURN, kKeyEnter},
    {SDL_SCANCODE_KP_ENTER, kKeyEnter},
    {SDL_SCANCODE_ESCAPE, kKeyEscape},
    {SDL_SCANCODE_BACKSPACE, kKeyBackspace},
    {SDL_SCANCODE_TAB, kKeyTab},
    {SDL_SCANCODE_SPACE, kKeySpace},
    {SDL_SCANCODE_MINUS, kKeyMinus},
    {SDL_SCANCODE_EQUALS, kKeyEquals},
    {SDL_SCANCODE_LEFTBRACKET, kKeyLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, kKeyRightBracket},
    {SDL_SCANCODE_BACKSLASH, kKeyBackslash},
    {SDL_SCANCODE_NONUSHASH, kKeyBackslash},
    {SDL_SCANCODE_SEMICOLON, kKeySemicolon},
    {SDL_SCANCODE_APOSTROPHE, kKeyApostrophe},
    {SDL_SCANCODE_GRAVE, kKeyBackquote},
    {SDL_SCANCODE_COMMA, kKeyComma},
    {SDL_SCANCODE_PERIOD, kKeyPeriod},
    {SDL_SCANCODE_SLASH, kKeySlash},
    {SDL_SCANCODE_NONUSBACKSLASH, kKeyOem102},
    {SDL_SCANCODE_CAPSLOCK, kKeyCapsLock},
    {SDL_SCANCODE_PRINTSCREEN, kKeyPrintScreen},
    {SDL_SCANCODE_SCROLLLOCK, kKeyScrollLock},
    {SDL_SCANCODE_PAUSE, kKeyPause},
    {SDL_SCANCODE_INSERT, kKeyInsert},
    {SDL_SCANCODE_HOME, kKeyHome},
    {SDL_SCANCODE_PAGEUP, kKeyPageUp},
    {SDL_SCANCODE_DELETE, kKeyDelete},
    {SDL_SCANCODE_END, kKeyEnd},
    {SDL_SCANCODE_PAGEDOWN, kKeyPageDown},
    {SDL_SCANCODE_RIGHT, kKeyRight},
    {SDL_SCANCODE_LEFT, kKeyLeft},
    {SDL_SCANCODE_DOWN, kKeyDown},
    {SDL_SCANCODE_UP, kKeyUp},
    {SDL_SCANCODE_NUMLOCKCLEAR, kKeyNumLock},
    {SDL_SCANCODE_KP_DIVIDE, kKeyNumpadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, kKeyNumpadMultiply},
    {SDL_SCANCODE_KP_MINUS, kKeyNumpadSubtract},
    {SDL_SCANCODE_KP_PLUS, kKeyNumpadAdd},
    {SDL_SCANCODE_KP_COMMA, kKeyNumpadSeparator},
    {SDL_SCANCODE_APPLICATION, kKeyMenu},
    {SDL_SCANCODE_LCTRL, kKeyControl},
    {SDL_SCANCODE_RCTRL, kKeyControl},
    {SDL_SCANCODE_LSHIFT, kKeyShift},
    {SDL_SCANCODE_RSHIFT, kKeyShift},
    {SDL_SCANCODE_LALT, kKeyAlt},
    {SDL_SCANCODE_RALT, kKeyAlt},
    {SDL_SCANCODE_LGUI, kKeyLeftMeta},
    {SDL_SCANCODE_RGUI, kKeyRightMeta},
    {SDL_SCANCODE_SLEEP, kKeySleep},
    {SDL_SCANCODE_MUTE, kKeyVolumeMute},
    {SDL_SCANCODE_VOLUMEDOWN, kKeyVolumeDown},
    {SDL_SCANCODE_VOLUMEUP, kKeyVolumeUp},
    {SDL_SCANCODE_AUDIONEXT, kKeyMediaNext},
    {SDL_SCANCODE_AUDIOPREV, kKeyMediaPrevious},
    {SDL_SCANCODE_AUDIOSTOP, kKeyMediaStop},
    {SDL_SCANCODE_AUDIOPLAY, kKeyMediaPlay},
};

// Every key by its place on the keyboard.
std::uintptr_t PlacedKey(SDL_Scancode scancode, bool numLock) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return kKeyLetterA + static_cast<std::uintptr_t>(scancode - SDL_SCANCODE_A);
    }
    // SDL puts 0 after 9, so the run starts at 1 and the 0 key has its row in kPlacedKeys. The 3
    // key is two places on: kKeyDigit0 + 1 + 2.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return kKeyDigit0 + 1 + static_cast<std::uintptr_t>(scancode - SDL_SCANCODE_1);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return kKeyF1 + static_cast<std::uintptr_t>(scancode - SDL_SCANCODE_F1);
    }
    // SDL numbers F13 to F24 apart from F1 to F12, so they need their own range; the 12 carries
    // the codes on, and F14 becomes kKeyF1 + 13.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
        return kKeyF1 + 12 + static_cast<std::uintptr_t>(scancode - SDL_SCANCODE_F13);
    }
    if ((scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) ||
        scancode == SDL_SCANCODE_KP_PERIOD) {
        return KeypadKey(scancode, numLock);
    }
    for (const PlacedCode& placed : kPlacedKeys) {
        if (placed.scancode == scancode) {
            return placed.key;
        }
    }
    // A key with no place here gives 0, which VirtualKeyFor hands on to its caller.
    return 0;
}

}  // namespace

// The layout's character decides first and the place on the keyboard is the fallback. On a French
// layout the key at the place of Q types a and gives the code for A, while the unshifted top-row 1
// types an ampersand, matches none of the characters, and still gives the digit 1 by its place.
std::uintptr_t VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return kKeyLetterA + static_cast<std::uintptr_t>(keycode - SDLK_a);
    }
    // Keypad digits do not match here, since SDL gives them keycodes of their own; they reach
    // KeypadKey, where Num Lock counts.
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return kKeyDigit0 + static_cast<std::uintptr_t>(keycode - SDLK_0);
    }
    if (const std::uintptr_t punctuation = PunctuationKey(keycode); punctuation != 0) {
        return punctuation;
    }
    return PlacedKey(scancode, (modifiers & KMOD_NUM) != 0);
}

bool IsSystemKey(std::uintptr_t virtualKey, Uint16 modifiers) {
    // Tested before Control, so F10 is a system key whatever modifiers are held.
    if (virtualKey == kKeyF10) {
        return true;
    }
    // Control outweighs Alt: with both held, a letter is a plain key, and so is Alt itself.
    if ((modifiers & KMOD_CTRL) != 0) {
        return false;
    }
    // The Alt key is matched by its code too, so it counts even when the modifiers do not have the
    // Alt bit set.
    return virtualKey == kKeyAlt || (modifiers & KMOD_ALT) != 0;
}
