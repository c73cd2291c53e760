// The keyboard rules, frame by frame: key images in, menu flags, latches,
// paddle velocities and clicks out.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "app/keyboard_rules.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "platform/scripted/scripted.h"
#include "tests/support/case_name.h"
#include "tests/support/run_game.h"

namespace {

using Keys = std::vector<VirtualKey>;

// One step of 0.005 applied to a stored velocity, rounded as the rules store it.
float Stepped(float velocity, double change) {
    return static_cast<float>(static_cast<double>(velocity) + change);
}

struct KeyCase {
    const char* name;
    bool menuShownAtStart;
    bool exitSelectedAtStart;
    std::vector<Keys> frames;  // the keys held in each frame, in order
    // Expected after the last frame.
    bool menuShown;
    bool exitSelected;
    bool exitChosen;  // what the last frame returned
    int clicks;       // "type.wav" plays
    float playerVelX;
    float playerVelZ;
};

// ctest lists each case by its name.
void PrintTo(const KeyCase& tested, std::ostream* out) {
    *out << tested.name;
}

const float kOneUp = Stepped(0.0f, -0.005);
const float kTwoUp = Stepped(kOneUp, -0.005);
const float kLeftRight = Stepped(Stepped(0.0f, 0.005), -0.005);

const KeyCase kCases[] = {
    {"EscapeHeldTogglesOnce",
     true,
     false,
     {{kKeyEscape}, {kKeyEscape}, {kKeyEscape}},
     false,
     false,
     false,
     0,
     0.0f,
     0.0f},
    {"EscapeReleasedAndPressedTogglesAgain",
     true,
     false,
     {{kKeyEscape}, {}, {kKeyEscape}},
     true,
     false,
     false,
     0,
     0.0f,
     0.0f},
    {"EscapeShowsMenuInPlay", false, false, {{kKeyEscape}}, true, false, false, 0, 0.0f, 0.0f},
    {"EscapeHidingMenuSteersInSameFrame",
     true,
     false,
     {{kKeyEscape, kKeyUp}},
     false,
     false,
     false,
     0,
     0.0f,
     kOneUp},
    {"EscapeShowingMenuMovesHighlightInSameFrame",
     false,
     false,
     {{kKeyEscape, kKeyDown}},
     true,
     true,
     false,
     1,
     0.0f,
     0.0f},
    {"UpHeldInMenuMovesOnce",
     true,
     false,
     {{kKeyUp}, {kKeyUp}, {kKeyUp}},
     true,
     true,
     false,
     1,
     0.0f,
     0.0f},
    {"UpPressedTwiceMovesBack",
     true,
     false,
     {{kKeyUp}, {}, {kKeyUp}},
     true,
     false,
     false,
     2,
     0.0f,
     0.0f},
    {"UpAndDownInOneFrameMoveTwice",
     true,
     false,
     {{kKeyUp, kKeyDown}},
     true,
     false,
     false,
     2,
     0.0f,
     0.0f},
    {"EnterOnPlayAgainResumes", true, false, {{kKeyEnter}}, false, false, false, 0, 0.0f, 0.0f},
    {"EnterOnExitEnds", true, true, {{kKeyEnter}}, true, true, true, 0, 0.0f, 0.0f},
    {"EnterHeldInPlayDoesNothing", false, false, {{kKeyEnter}}, false, false, false, 0, 0.0f, 0.0f},
    {"EnterHasNoLatchMenuBackUpResumesAtOnce",
     false,
     false,
     {{kKeyEnter, kKeyEscape}, {kKeyEnter}},
     false,
     false,
     false,
     0,
     0.0f,
     0.0f},
    {"UpHeldStepsEveryFrame",
     false,
     false,
     {{kKeyUp}, {kKeyUp}},
     false,
     false,
     false,
     0,
     0.0f,
     kTwoUp},
    {"LeftAndRightCancelUpToRounding",
     false,
     false,
     {{kKeyLeft, kKeyRight}},
     false,
     false,
     false,
     0,
     kLeftRight,
     0.0f},
    {"UpAndDownCancelUpToRounding",
     false,
     false,
     {{kKeyUp, kKeyDown}},
     false,
     false,
     false,
     0,
     0.0f,
     Stepped(kOneUp, 0.005)},
    {"ArrowsInMenuDoNotSteer",
     true,
     false,
     {{kKeyLeft, kKeyRight, kKeyUp}},
     true,
     true,
     false,
     1,
     0.0f,
     0.0f},
};

class KeyboardRules : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardRules, FramesGiveFields) {
    const KeyCase& c = GetParam();
    std::string error;
    ASSERT_TRUE(LoadScript("", error));
    gameState = GameState{};
    gameState.menuShown = c.menuShownAtStart;
    gameState.exitSelected = c.exitSelectedAtStart;
    gameState.playAgainSelected = !c.exitSelectedAtStart;

    bool exitChosen = false;
    for (const Keys& held : c.frames) {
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
    EXPECT_EQ(ScriptedLog().size(), static_cast<std::size_t>(c.clicks));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(gameState.playerVelX),
              std::bit_cast<std::uint32_t>(c.playerVelX));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(gameState.playerVelZ),
              std::bit_cast<std::uint32_t>(c.playerVelZ));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyboardRules, testing::ValuesIn(kCases), CaseName());

TEST(KeyboardRulesLatches, UpDownLatchesChangeOnlyWhileMenuShown) {
    gameState = GameState{};
    gameState.menuShown = false;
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
    std::string error;
    ASSERT_TRUE(LoadScript("", error));
    ApplyKeyboardRules();
    EXPECT_TRUE(gameState.exitSelected);
    EXPECT_EQ(CountLines(ScriptedLog(), "sound \"type.wav\""), 1);
}

}  // namespace
