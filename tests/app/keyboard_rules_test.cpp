// The keyboard rules, frame by frame: key images in, menu flags, latches,
// paddle velocities and clicks out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "app/keyboard_rules.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "platform/scripted/scripted.h"
#include "tests/support/case_name.h"
#include "tests/support/float_bits.h"
#include "tests/support/run_game.h"

namespace {

using Keys = std::vector<VirtualKey>;

// One step of 0.005 applied to a stored velocity, rounded as the rules store it.
float Stepped(float velocity, double change) {
    // The sum is taken in double and rounded once by the cast, so chained calls carry the same
    // rounding from step to step as a velocity stored in a float each frame.
    return static_cast<float>(static_cast<double>(velocity) + change);
}

// A row names only what differs from the defaults.
struct KeyCase {
    const char* name;
    bool menuShownAtStart = false;
    bool exitSelectedAtStart = false;
    // An empty inner list is a frame with no key held, which is how a row spells a release between
    // two presses.
    std::vector<Keys> frames;  // the keys held in each frame, in order
    // Expected after the last frame.
    bool menuShown = false;
    // There is no matching field for Play Again, because the test expects it to be the opposite of
    // this one.
    bool exitSelected = false;
    bool exitChosen = false;  // what the last frame returned
    // Counted over all the frames of the row, unlike exitChosen, since the log is cleared once
    // before the first frame.
    int clicks = 0;           // "type.wav" plays
    float playerVelX = 0.0f;
    float playerVelZ = 0.0f;
};

// ctest lists each case by its name.
void PrintTo(const KeyCase& tested, std::ostream* out) {
    *out << tested.name;
}

// These constants must stay above kCases and in this order: each is built from earlier ones, and
// initialisation within a file runs from top to bottom.
const float kOneUp = Stepped(0.0f, -0.005);
const float kTwoUp = Stepped(kOneUp, -0.005);
// Not zero: 0.005 stored as a float is slightly too small, so taking the double 0.005 away again
// leaves about -1.1e-10. Applying the minus step first would leave the same amount with a plus
// sign.
const float kLeftRight = Stepped(Stepped(0.0f, 0.005), -0.005);

// A field left out of a row is still checked, against its default. UpAndDownInOneFrameMoveTwice,
// for example, names no exitSelected: the highlight goes to Exit and back, so false is expected
// along with two clicks.
const KeyCase kCases[] = {
    {.name = "EscapeHeldTogglesOnce",
     .menuShownAtStart = true,
     .frames = {{kKeyEscape}, {kKeyEscape}, {kKeyEscape}}},
    {.name = "EscapeReleasedAndPressedTogglesAgain",
     .menuShownAtStart = true,
     .frames = {{kKeyEscape}, {}, {kKeyEscape}},
     .menuShown = true},
    {.name = "EscapeShowsMenuInPlay", .frames = {{kKeyEscape}}, .menuShown = true},
    {.name = "EscapeHidingMenuSteersInSameFrame",
     .menuShownAtStart = true,
     .frames = {{kKeyEscape, kKeyUp}},
     .playerVelZ = kOneUp},
    {.name = "EscapeShowingMenuMovesHighlightInSameFrame",
     .frames = {{kKeyEscape, kKeyDown}},
     .menuShown = true,
     .exitSelected = true,
     .clicks = 1},
    {.name = "UpHeldInMenuMovesOnce",
     .menuShownAtStart = true,
     .frames = {{kKeyUp}, {kKeyUp}, {kKeyUp}},
     .menuShown = true,
     .exitSelected = true,
     .clicks = 1},
    {.name = "UpPressedTwiceMovesBack",
     .menuShownAtStart = true,
     .frames = {{kKeyUp}, {}, {kKeyUp}},
     .menuShown = true,
     .clicks = 2},
    {.name = "UpAndDownInOneFrameMoveTwice",
     .menuShownAtStart = true,
     .frames = {{kKeyUp, kKeyDown}},
     .menuShown = true,
     .clicks = 2},
    {.name = "EnterOnPlayAgainResumes", .menuShownAtStart = true, .frames = {{kKeyEnter}}},
    {.name = "EnterOnExitEnds",
     .menuShownAtStart = true,
     .exitSelectedAtStart = true,
     .frames = {{kKeyEnter}},
     .menuShown = true,
     .exitSelected = true,
     .exitChosen = true},
    {.name = "EnterHeldInPlayDoesNothing", .frames = {{kKeyEnter}}},
    {.name = "EnterHasNoLatchMenuBackUpResumesAtOnce",
     .frames = {{kKeyEnter, kKeyEscape}, {kKeyEnter}}},
    {.name = "UpHeldStepsEveryFrame", .frames = {{kKeyUp}, {kKeyUp}}, .playerVelZ = kTwoUp},
    {.name = "LeftAndRightCancelUpToRounding",
     .frames = {{kKeyLeft, kKeyRight}},
     .playerVelX = kLeftRight},
    {.name = "UpAndDownCancelUpToRounding",
     .frames = {{kKeyUp, kKeyDown}},
     .playerVelZ = Stepped(kOneUp, 0.005)},
    {.name = "ArrowsInMenuDoNotSteer",
     .menuShownAtStart = true,
     .frames = {{kKeyLeft, kKeyRight, kKeyUp}},
     .menuShown = true,
     .exitSelected = true,
     .clicks = 1},
};

class KeyboardRules : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardRules, FramesGiveFields) {
    const KeyCase& c = GetParam();
    ASSERT_TRUE(ResetScriptedLog());
    // The state is global, so a fresh one keeps latches and velocities of an earlier row out of
    // this one.
    gameState = GameState{};
    gameState.menuShown = c.menuShownAtStart;
    gameState.exitSelected = c.exitSelectedAtStart;
    // The rules start with exactly one button highlighted, so this flag has to follow the row's
    // exitSelectedAtStart.
    gameState.playAgainSelected = !c.exitSelectedAtStart;

    bool exitChosen = false;
    for (const Keys& held : c.frames) {
        // Only the key table is rebuilt between frames. Latches, menu flags and velocities carry
        // over, and that is what lets a row tell a held key from a new press.
        gameState.keyDown = {};
        for (VirtualKey key : held) {
            gameState.keyDown[key] = true;
        }
        exitChosen = ApplyKeyboardRules();
    }

    EXPECT_EQ(gameState.menuShown, c.menuShown);
    EXPECT_EQ(gameState.exitSelected, c.exitSelected);
    EXPECT_NE(gameState.playAgainSelected, gameState.exitSelected);
    EXPECT_EQ(exitChosen, c.exitChosen);
    EXPECT_EQ(CountLines(ScriptedLog(), "sound \"type.wav\" async"), c.clicks);
    // Together with the count above, this shows that the clicks are the only lines the rules put
    // in the log.
    EXPECT_EQ(ScriptedLog().size(), static_cast<std::size_t>(c.clicks));
    // No tolerance is given here, because the tiny remainder in kLeftRight is part of the expected
    // result.
    EXPECT_TRUE(SameFloat(gameState.playerVelX, c.playerVelX));
    EXPECT_TRUE(SameFloat(gameState.playerVelZ, c.playerVelZ));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyboardRules, testing::ValuesIn(kCases), CaseName());

// Written apart from the table because the menu flag has to change between two frames without
// Escape, and a row can only change keys.
TEST(KeyboardRulesLatches, UpDownLatchesChangeOnlyWhileMenuShown) {
    gameState = GameState{};
    gameState.menuShown = false;
    // No key is down in the coming frame, so a rule that cleared the latch on release during play
    // would fail the check below.
    gameState.upLatch = true;  // held when the menu went away
    gameState.keyDown = {};
    ApplyKeyboardRules();
    EXPECT_TRUE(gameState.upLatch);

    // Not held when the menu was last hidden: steering Up as a point ends clicks once.
    gameState.upLatch = false;
    gameState.keyDown[kKeyUp] = true;
    ApplyKeyboardRules();
    EXPECT_FALSE(gameState.upLatch);
    gameState.menuShown = true;  // the point ended
    ASSERT_TRUE(ResetScriptedLog());
    // Up is still in the key table and its latch is clear, so this frame takes it for a new press:
    // the highlight moves to Exit with one click.
    ApplyKeyboardRules();
    EXPECT_TRUE(gameState.exitSelected);
    EXPECT_EQ(CountLines(ScriptedLog(), "sound \"type.wav\""), 1);
}

}  // namespace
