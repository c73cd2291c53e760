// The sdl backend's key table: virtual-key codes by layout and by place, the
// system-key rule, and the characters key-downs type.
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/platform.h"
#include "tests/support/case_name.h"

namespace {

// Checks the translation from SDL's keys to the codes and characters the platform layer hands on.
// Two tables drive parameterized tests: a KeyCase goes through VirtualKeyFor and a CharacterCase
// through CharacterFor, with 0 expected where a key has no code or types nothing. IsSystemKey is
// tested directly, on virtual-key codes rather than SDL keys. The functions are called with plain
// values, so no window or SDL event is needed, and a new case is one more row with a name of its
// own.
struct KeyCase {
    std::string name;
    SDL_Scancode scancode;
    // What the layout puts on the key, while scancode is the key's place; the rows where the two
    // disagree show which one decides.
    SDL_Keycode keycode;
    Uint16 modifiers;
    // The virtual-key code, or 0 for a key that has none.
    std::uintptr_t expected;
};

// Cases print as their names in test output.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds nothing to the base class; it names the suite that the test body and the table below are
// both tied to.
class VirtualKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyTest, GivesTheCode) {
    const KeyCase& c = GetParam();
    // The modifiers are passed because the keypad rows depend on them: the same key 8 without Num
    // Lock must give Up, not a digit.
    EXPECT_EQ(VirtualKeyFor(c.scancode, c.keycode, c.modifiers), c.expected);
}

// GoogleTest makes one test of each row and takes its name from CaseName, so names must be unique
// and hold only letters, digits and underscores. Two rows on the Q place show the order of choice:
// a layout that types "a" there gives 0x41, while Cyrillic 0x0439 falls back to the place and
// gives 0x51. F24 is 23 past F1, 0x70 + 0x17 = 0x87, although SDL's scancodes jump between F12 and
// F13.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTest,
    testing::Values(
        // The six keys the game reads.
        KeyCase{"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, kKeyEscape},
        KeyCase{"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, kKeyEnter},
        KeyCase{"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, kKeyLeft},
        KeyCase{"Up", SDL_SCANCODE_UP, SDLK_UP, 0, kKeyUp},
        KeyCase{"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, kKeyRight},
        KeyCase{"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, kKeyDown},
        // Letters and digits follow the layout; shift does not change the code.
        KeyCase{"LetterA", SDL_SCANCODE_A, SDLK_a, 0, 0x41},
        KeyCase{"LetterZWithShift", SDL_SCANCODE_Z, SDLK_z, KMOD_LSHIFT, 0x5A},
        KeyCase{"AzertyAOnQPlace", SDL_SCANCODE_Q, SDLK_a, 0, 0x41},
        KeyCase{"Digit0", SDL_SCANCODE_0, SDLK_0, 0, 0x30},
        KeyCase{"Digit9", SDL_SCANCODE_9, SDLK_9, 0, 0x39},
        // Where the layout types no Latin character, the key's place decides.
        KeyCase{"AzertyDigitRowTypesAmpersand", SDL_SCANCODE_1, SDLK_AMPERSAND, 0, 0x31},
        KeyCase{"CyrillicOnQPlace", SDL_SCANCODE_Q, 0x0439, 0, 0x51},
        // Function keys run on from F1, across SDL's gap after F12.
        KeyCase{"F1", SDL_SCANCODE_F1, SDLK_F1, 0, 0x70},
        KeyCase{"F10", SDL_SCANCODE_F10, SDLK_F10, 0, 0x79},
        KeyCase{"F12", SDL_SCANCODE_F12, SDLK_F12, 0, 0x7B},
        KeyCase{"F13", SDL_SCANCODE_F13, SDLK_F13, 0, 0x7C},
        KeyCase{"F24", SDL_SCANCODE_F24, SDLK_F24, 0, 0x87},
        KeyCase{"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, kKeySpace},
        KeyCase{"Semicolon", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0, kKeySemicolon},
        KeyCase{"Apostrophe", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0, kKeyApostrophe},
        KeyCase{"Backquote", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 0, kKeyBackquote},
        KeyCase{"IsoExtraKey", SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 0, 0xE2},
        // Both of a pair of modifiers give the one code.
        KeyCase{"LeftShift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, kKeyShift},
        KeyCase{"RightControl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, kKeyControl},
        KeyCase{"RightAlt", SDL_SCANCODE_RALT, SDLK_RALT, 0, kKeyAlt},
        KeyCase{"LeftMeta", SDL_SCANCODE_LGUI, SDLK_LGUI, 0, kKeyLeftMeta},
        // The keypad: digits with Num Lock, the navigation keys without.
        KeyCase{"Keypad0NumLock", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, kKeyNumpad0},
        KeyCase{"Keypad9NumLock", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, 0x69},
        KeyCase{"KeypadPointNumLock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM,
                kKeyNumpadDecimal},
        KeyCase{"Keypad8IsUp", SDL_SCANCODE_KP_8, SDLK_KP_8, 0, kKeyUp},
        KeyCase{"Keypad2IsDown", SDL_SCANCODE_KP_2, SDLK_KP_2, 0, kKeyDown},
        KeyCase{"Keypad5IsClear", SDL_SCANCODE_KP_5, SDLK_KP_5, 0, 0x0C},
        KeyCase{"Keypad0IsInsert", SDL_SCANCODE_KP_0, SDLK_KP_0, 0, kKeyInsert},
        KeyCase{"KeypadPointIsDelete", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, kKeyDelete},
        KeyCase{"KeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, kKeyEnter},
        KeyCase{"KeypadPlus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0, kKeyNumpadAdd},
        // A key with no code is left out.
        KeyCase{"Unknown", SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0, 0},
        KeyCase{"Brightness", SDL_SCANCODE_BRIGHTNESSUP, SDLK_BRIGHTNESSUP, 0, 0}),
    CaseName());

// The code and the modifiers are judged together: F10 and Alt count by themselves, other keys only
// through an Alt that is held without Control.
TEST(SystemKey, AltCombinationsAndF10OnlyAndNotAltGr) {
    EXPECT_TRUE(IsSystemKey(kKeyF10, 0));
    // Control takes the system status from an Alt combination, but not from F10.
    EXPECT_TRUE(IsSystemKey(kKeyF10, KMOD_LCTRL));
    EXPECT_TRUE(IsSystemKey(kKeyAlt, KMOD_LALT));  // Alt pressed: Alt is in the modifiers
    EXPECT_TRUE(IsSystemKey(kKeyAlt, 0));          // Alt released: it has left them
    EXPECT_TRUE(IsSystemKey(kKeyF4, KMOD_LALT));
    // Right Alt alone counts like left Alt; it is the added Control that marks AltGr.
    EXPECT_TRUE(IsSystemKey(kKeyLetterA, KMOD_RALT));
    // Windows layouts report AltGr as Control with Alt, and it is used to type characters, so the
    // pair must stay an ordinary key.
    EXPECT_FALSE(IsSystemKey(kKeyLetterA, KMOD_LALT | KMOD_LCTRL));
    EXPECT_FALSE(IsSystemKey(kKeyEscape, 0));
    // The same F4 counted above with Alt held, so it is the modifier and not the key that decides.
    EXPECT_FALSE(IsSystemKey(kKeyF4, 0));
    EXPECT_FALSE(IsSystemKey(kKeyLeft, KMOD_LSHIFT));
}

// Has no scancode, unlike KeyCase: the character comes from the layout's keycode and the
// modifiers, wherever the key sits.
struct CharacterCase {
    std::string name;
    SDL_Keycode keycode;
    Uint16 modifiers;
    // The character's code, or 0 when the key types none.
    std::uint32_t expected;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as CharacterCase.
void PrintTo(const CharacterCase& c, std::ostream* out) {
    *out << c.name;
}

// A suite of its own, because a parameterized fixture takes one parameter type and these rows are
// not KeyCases.
class CharacterTest : public testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterTest, TypesIt) {
    const CharacterCase& c = GetParam();
    EXPECT_EQ(CharacterFor(c.keycode, c.modifiers), c.expected);
}

// Shift and Caps Lock cancel out on a letter, and Control keeps a letter's low five bits: 'c' is
// 0x63, which gives 0x03. The shifted digit and slash rows expect the US pairs. Keypad 7 types
// only with Num Lock on. The zero rows matter as much as the others: SDL's keycode for Delete is
// itself the character 0x7F, and those of arrows and function keys are large numbers outside
// Unicode, so passing a keycode straight through would fail here.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterTest,
    testing::Values(CharacterCase{"Letter", SDLK_a, 0, 'a'},
                    CharacterCase{"ShiftedLetter", SDLK_a, KMOD_LSHIFT, 'A'},
                    CharacterCase{"CapsLockLetter", SDLK_q, KMOD_CAPS, 'Q'},
                    CharacterCase{"ShiftUndoesCapsLock", SDLK_q, KMOD_CAPS | KMOD_RSHIFT, 'q'},
                    CharacterCase{"ControlLetter", SDLK_c, KMOD_LCTRL, 0x03},
                    CharacterCase{"Digit", SDLK_5, 0, '5'},
                    CharacterCase{"ShiftedDigit", SDLK_1, KMOD_LSHIFT, '!'},
                    CharacterCase{"ShiftedPunctuation", SDLK_SLASH, KMOD_LSHIFT, '?'},
                    CharacterCase{"Space", SDLK_SPACE, 0, ' '},
                    CharacterCase{"Enter", SDLK_RETURN, 0, '\r'},
                    CharacterCase{"KeypadEnter", SDLK_KP_ENTER, 0, '\r'},
                    CharacterCase{"Escape", SDLK_ESCAPE, 0, 0x1B},
                    CharacterCase{"Backspace", SDLK_BACKSPACE, 0, '\b'},
                    CharacterCase{"KeypadDigitNumLock", SDLK_KP_7, KMOD_NUM, '7'},
                    CharacterCase{"KeypadDigitNavigation", SDLK_KP_7, 0, 0},
                    CharacterCase{"LayoutLetter", 0x00E9, 0, 0x00E9},
                    CharacterCase{"Delete", SDLK_DELETE, 0, 0},
                    CharacterCase{"Arrow", SDLK_UP, 0, 0},
                    CharacterCase{"FunctionKey", SDLK_F1, 0, 0}),
    CaseName());

}  // namespace
