// The sdl backend's key table: virtual-key codes by layout and by place, and
// the system-key rule.
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/platform.h"
#include "tests/support/case_name.h"

namespace {

// One key as SDL reports it, and the code it should give. The scancode is the key's place on the
// board and the keycode is what the layout puts there. A row needs both because they can disagree:
// on an AZERTY board the place of Q types "a", and the expected code is 0x41, not 0x51.
struct KeyCase {
    // PrintTo writes this field alone, so a failing row shows as a word and not as a dump of the
    // struct's bytes.
    std::string name;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    // Rows without modifiers can leave this out. Designated initializers must follow the order of
    // declaration, so a row that sets it does so between the keycode and the expected code.
    Uint16 modifiers = 0;
    // Zero means the key has no code. A row that forgets this field also gets zero, and so would
    // expect no code.
    std::uintptr_t expected;
};

// Cases print as their names in test output.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture is empty because the lookup takes all it needs as arguments; no window or event
// queue is set up. Every row runs as a test of its own, so one wrong row does not hide the rest.
class VirtualKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyTest, GivesTheCode) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(VirtualKeyFor(c.scancode, c.keycode, c.modifiers), c.expected);
}

// The rows sit where plain arithmetic on SDL's numbers would go wrong. SDL numbers F1 as 58, F12
// as 69 and F13 as 104: counting from F1 gives 0x70 + 11 = 0x7B for F12, but 0x70 + 46 = 0x9E for
// F13 instead of 0x7C. SDL also puts 0 after 9, both in the digit row and on the keypad, so the
// two ends of each are tested. An ampersand is character 0x26, which as a virtual-key code is the
// Up arrow, so it must not pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTest,
    testing::Values(
        // The six keys the game reads.
        KeyCase{.name = "Escape",
                .scancode = SDL_SCANCODE_ESCAPE,
                .keycode = SDLK_ESCAPE,
                .expected = kKeyEscape},
        KeyCase{.name = "Enter",
                .scancode = SDL_SCANCODE_RETURN,
                .keycode = SDLK_RETURN,
                .expected = kKeyEnter},
        KeyCase{.name = "Left",
                .scancode = SDL_SCANCODE_LEFT,
                .keycode = SDLK_LEFT,
                .expected = kKeyLeft},
        KeyCase{.name = "Up", .scancode = SDL_SCANCODE_UP, .keycode = SDLK_UP, .expected = kKeyUp},
        KeyCase{.name = "Right",
                .scancode = SDL_SCANCODE_RIGHT,
                .keycode = SDLK_RIGHT,
                .expected = kKeyRight},
        KeyCase{.name = "Down",
                .scancode = SDL_SCANCODE_DOWN,
                .keycode = SDLK_DOWN,
                .expected = kKeyDown},
        // Letters and digits follow the layout; shift does not change the code.
        KeyCase{.name = "LetterA", .scancode = SDL_SCANCODE_A, .keycode = SDLK_a, .expected = 0x41},
        KeyCase{.name = "LetterZWithShift",
                .scancode = SDL_SCANCODE_Z,
                .keycode = SDLK_z,
                .modifiers = KMOD_LSHIFT,
                .expected = 0x5A},
        KeyCase{.name = "AzertyAOnQPlace",
                .scancode = SDL_SCANCODE_Q,
                .keycode = SDLK_a,
                .expected = 0x41},
        KeyCase{.name = "Digit0", .scancode = SDL_SCANCODE_0, .keycode = SDLK_0, .expected = 0x30},
        KeyCase{.name = "Digit9", .scancode = SDL_SCANCODE_9, .keycode = SDLK_9, .expected = 0x39},
        // Where the layout types no Latin character, the key's place decides.
        KeyCase{.name = "AzertyDigitRowTypesAmpersand",
                .scancode = SDL_SCANCODE_1,
                .keycode = SDLK_AMPERSAND,
                .expected = 0x31},
        KeyCase{.name = "CyrillicOnQPlace",
                .scancode = SDL_SCANCODE_Q,
                .keycode = 0x0439,
                .expected = 0x51},
        // Function keys run on from F1, across SDL's gap after F12.
        KeyCase{.name = "F1", .scancode = SDL_SCANCODE_F1, .keycode = SDLK_F1, .expected = 0x70},
        KeyCase{.name = "F10", .scancode = SDL_SCANCODE_F10, .keycode = SDLK_F10, .expected = 0x79},
        KeyCase{.name = "F12", .scancode = SDL_SCANCODE_F12, .keycode = SDLK_F12, .expected = 0x7B},
        KeyCase{.name = "F13", .scancode = SDL_SCANCODE_F13, .keycode = SDLK_F13, .expected = 0x7C},
        KeyCase{.name = "F24", .scancode = SDL_SCANCODE_F24, .keycode = SDLK_F24, .expected = 0x87},
        KeyCase{.name = "Space",
                .scancode = SDL_SCANCODE_SPACE,
                .keycode = SDLK_SPACE,
                .expected = kKeySpace},
        KeyCase{.name = "Semicolon",
                .scancode = SDL_SCANCODE_SEMICOLON,
                .keycode = SDLK_SEMICOLON,
                .expected = kKeySemicolon},
        KeyCase{.name = "Apostrophe",
                .scancode = SDL_SCANCODE_APOSTROPHE,
                .keycode = SDLK_QUOTE,
                .expected = kKeyApostrophe},
        KeyCase{.name = "Backquote",
                .scancode = SDL_SCANCODE_GRAVE,
                .keycode = SDLK_BACKQUOTE,
                .expected = kKeyBackquote},
        KeyCase{.name = "IsoExtraKey",
                .scancode = SDL_SCANCODE_NONUSBACKSLASH,
                .keycode = SDLK_LESS,
                .expected = 0xE2},
        // Both of a pair of modifiers give the one code.
        KeyCase{.name = "LeftShift",
                .scancode = SDL_SCANCODE_LSHIFT,
                .keycode = SDLK_LSHIFT,
                .expected = kKeyShift},
        KeyCase{.name = "RightControl",
                .scancode = SDL_SCANCODE_RCTRL,
                .keycode = SDLK_RCTRL,
                .expected = kKeyControl},
        KeyCase{.name = "RightAlt",
                .scancode = SDL_SCANCODE_RALT,
                .keycode = SDLK_RALT,
                .expected = kKeyAlt},
        KeyCase{.name = "LeftMeta",
                .scancode = SDL_SCANCODE_LGUI,
                .keycode = SDLK_LGUI,
                .expected = kKeyLeftMeta},
        // The keypad: digits with Num Lock, the navigation keys without.
        KeyCase{.name = "Keypad0NumLock",
                .scancode = SDL_SCANCODE_KP_0,
                .keycode = SDLK_KP_0,
                .modifiers = KMOD_NUM,
                .expected = kKeyNumpad0},
        KeyCase{.name = "Keypad9NumLock",
                .scancode = SDL_SCANCODE_KP_9,
                .keycode = SDLK_KP_9,
                .modifiers = KMOD_NUM,
                .expected = 0x69},
        KeyCase{.name = "KeypadPointNumLock",
                .scancode = SDL_SCANCODE_KP_PERIOD,
                .keycode = SDLK_KP_PERIOD,
                .modifiers = KMOD_NUM,
                .expected = kKeyNumpadDecimal},
        KeyCase{.name = "Keypad8IsUp",
                .scancode = SDL_SCANCODE_KP_8,
                .keycode = SDLK_KP_8,
                .expected = kKeyUp},
        KeyCase{.name = "Keypad2IsDown",
                .scancode = SDL_SCANCODE_KP_2,
                .keycode = SDLK_KP_2,
                .expected = kKeyDown},
        KeyCase{.name = "Keypad5IsClear",
                .scancode = SDL_SCANCODE_KP_5,
                .keycode = SDLK_KP_5,
                .expected = 0x0C},
        KeyCase{.name = "Keypad0IsInsert",
                .scancode = SDL_SCANCODE_KP_0,
                .keycode = SDLK_KP_0,
                .expected = kKeyInsert},
        KeyCase{.name = "KeypadPointIsDelete",
                .scancode = SDL_SCANCODE_KP_PERIOD,
                .keycode = SDLK_KP_PERIOD,
                .expected = kKeyDelete},
        KeyCase{.name = "KeypadEnter",
                .scancode = SDL_SCANCODE_KP_ENTER,
                .keycode = SDLK_KP_ENTER,
                .expected = kKeyEnter},
        KeyCase{.name = "KeypadPlus",
                .scancode = SDL_SCANCODE_KP_PLUS,
                .keycode = SDLK_KP_PLUS,
                .expected = kKeyNumpadAdd},
        // A key with no code is left out.
        KeyCase{.name = "Unknown",
                .scancode = SDL_SCANCODE_UNKNOWN,
                .keycode = SDLK_UNKNOWN,
                .expected = 0},
        KeyCase{.name = "Brightness",
                .scancode = SDL_SCANCODE_BRIGHTNESSUP,
                .keycode = SDLK_BRIGHTNESSUP,
                .expected = 0}),
    CaseName());

// The answer depends on the key's code and the modifiers held together, so the same keys come back
// below with different modifiers. Expectations are used rather than assertions, so a broken rule
// shows all the lines it affects in one run.
TEST(SystemKey, AltCombinationsAndF10OnlyAndNotAltGr) {
    EXPECT_TRUE(IsSystemKey(kKeyF10, 0));
    // Control does not take F10 out of the rule, though it does so for a letter pressed with Alt
    // further down.
    EXPECT_TRUE(IsSystemKey(kKeyF10, KMOD_LCTRL));
    EXPECT_TRUE(IsSystemKey(kKeyAlt, KMOD_LALT));  // Alt pressed: Alt is in the modifiers
    // The release has to count as well, or a press and release of Alt would be classed
    // differently. With the modifiers already 0, the key's own code must decide.
    EXPECT_TRUE(IsSystemKey(kKeyAlt, 0));          // Alt released: it has left them
    // F4 has no standing of its own, unlike F10: it is Alt that makes it a system key, and the
    // same key without Alt is expected to be false below.
    EXPECT_TRUE(IsSystemKey(kKeyF4, KMOD_LALT));
    // The right Alt on its own counts just as the left one does; a check of the left bit alone
    // would fail here.
    EXPECT_TRUE(IsSystemKey(kKeyLetterA, KMOD_RALT));
    // Control together with Alt is how Windows layouts report AltGr, which types characters, so
    // the pair must turn the rule off. Only the added Control sets this apart from an ordinary Alt
    // combination.
    EXPECT_FALSE(IsSystemKey(kKeyLetterA, KMOD_LALT | KMOD_LCTRL));
    EXPECT_FALSE(IsSystemKey(kKeyEscape, 0));
    EXPECT_FALSE(IsSystemKey(kKeyF4, 0));
    // A modifier other than Alt is not enough: a test for any nonzero modifiers would wrongly
    // accept Shift with Left.
    EXPECT_FALSE(IsSystemKey(kKeyLeft, KMOD_LSHIFT));
}

}  // namespace
