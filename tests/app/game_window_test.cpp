// Opening and closing the game window through the scripted backend: every
// failure's box, what was released before it and in what order, and the exit.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "tests/support/case_name.h"
#include "tests/support/data_folder.h"
#include "tests/support/quadric_refusal.h"
#include "tests/support/run_game.h"

namespace {

using Lines = std::vector<std::string>;

// Ends just before the answer: a test appends "yes" or "no" and compares the result with the first
// line of the log.
const std::string kStartQuestion =
    "box \"Start FullScreen?\" \"Would You Like To Run In Fullscreen Mode?\" yesno question -> ";

// Gives the whole log line, so the text, button, icon and answer are all compared. "Initialization
// Failed." becomes box "ERROR" "Initialization Failed." ok exclamation -> ok. The text goes in
// unescaped, as the log must show it.
std::string ErrorBox(const std::string& text, const std::string& icon = "exclamation") {
    return "box \"ERROR\" \"" + text + "\" ok " + icon + " -> ok";
}

// Unlike an error box, it carries the information icon and appears in the middle of the closing
// steps, which go on after it.
std::string ShutdownBox(const std::string& text) {
    return "box \"SHUTDOWN ERROR\" \"" + text + "\" ok information -> ok";
}

// One way for opening to fail: the script that causes it and the log it must leave.
struct OpenFailure {
    const char* name;
    // Instructions separated by newlines. Answers are used up in order: with "answer yes" then
    // "answer no", the first accepts fullscreen and the second turns down windowed mode.
    const char* script;
    Lines tail;  // the log from the failing step to the end
};

// ctest lists each case by its name.
void PrintTo(const OpenFailure& tested, std::ostream* out) {
    *out << tested.name;
}

// Fullscreen accepted, so the display and cursor must be back before each box.
const OpenFailure kOpenFailures[] = {
    {.name = "RegisterClass",
     .script = "answer yes\nfail register-class",
     .tail = {"register-class \"OpenGL\" -> fail",
              ErrorBox("Failed To Register The Window Class.")}},
    {.name = "CreateWindow",
     .script = "answer yes\nfail create-window",
     .tail = {"create-window \"Plimsett\" class=\"OpenGL\" fullscreen 0,0 800x600 -> fail",
              "restore-display-mode", "cursor show", ErrorBox("Window Creation Error.")}},
    {.name = "GetDc",
     .script = "answer yes\nfail get-dc",
     .tail = {"get-dc -> fail", "destroy-window -> ok", "restore-display-mode", "cursor show",
              ErrorBox("Can't Create A GL Device Context.")}},
    {.name = "ChoosePixelFormat",
     .script = "answer yes\nfail choose-pixel-format",
     .tail = {"choose-pixel-format colour=16 depth=16 double-buffer -> 0", "release-dc -> ok",
              "destroy-window -> ok", "restore-display-mode", "cursor show",
              ErrorBox("Can't Find A Suitable PixelFormat.")}},
    {.name = "SetPixelFormat",
     .script = "answer yes\nfail set-pixel-format",
     .tail = {"set-pixel-format 1 -> fail", "release-dc -> ok", "destroy-window -> ok",
              "restore-display-mode", "cursor show", ErrorBox("Can't Set The PixelFormat.")}},
    {.name = "CreateContext",
     .script = "answer yes\nfail create-context",
     .tail = {"create-context -> fail", "release-dc -> ok", "destroy-window -> ok",
              "restore-display-mode", "cursor show",
              ErrorBox("Can't Create A GL Rendering Context.")}},
    {.name = "MakeCurrent",
     .script = "answer yes\nfail make-current",
     .tail = {"make-current -> fail", "detach-context -> ok", "delete-context -> ok",
              "release-dc -> ok", "destroy-window -> ok", "restore-display-mode", "cursor show",
              ErrorBox("Can't Activate The GL Rendering Context.")}},
    {.name = "FullscreenRefusedAnswerNo",
     .script = "answer yes\nanswer no\nfail display-mode",
     .tail =
         {"display-mode 800x600x16 -> refused",
          "box \"Kado GL\" \"The Requested Fullscreen Mode Is Not Supported By\\nYour Video Card. "
          "Use Windowed Mode Instead?\" yesno exclamation -> no",
          ErrorBox("Program Will Now Close.", "stop")}},
    {.name = "WindowedGetDcLeavesDisplayAlone",
     .script = "answer no\nfail get-dc",
     .tail = {"get-dc -> fail", "destroy-window -> ok",
              ErrorBox("Can't Create A GL Device Context.")}},
};

class OpenGameWindowFailure : public testing::TestWithParam<OpenFailure> {};

// A failed opening still ends the program with status 0; only the box tells of the failure.
TEST_P(OpenGameWindowFailure, ReleasesThenReportsAndEndsWithZero) {
    const OpenFailure& c = GetParam();
    const GameRun run = RunGame(c.script);
    EXPECT_EQ(run.status, 0);
    // The first expected line also marks where the log is cut. From there to the end the lists
    // must be equal, so a release that is extra, absent or after the box fails the case. What came
    // before the failing step is not compared here.
    EXPECT_EQ(LogFrom(run.log, c.tail.front()), c.tail);
    // No swap means that no frame was shown before the game ended.
    EXPECT_EQ(CountLines(run.log, "swap"), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, OpenGameWindowFailure, testing::ValuesIn(kOpenFailures),
                         CaseName());

TEST(OpenGameWindow, FullscreenAcceptedHidesCursorBeforeWindowAndRestoresAfterIt) {
    // The close comes before frame 1 is drawn, so the expected log goes from the focus straight to
    // the closing messages, with no swap.
    const GameRun run = RunGame("answer yes\nat 1 close");
    // The entire log, in order. Context, device context and window are released in the reverse of
    // the order they were made; the display mode and cursor come last, the mode first both when
    // they are set and when they are restored.
    const Lines expected = {
        kStartQuestion + "yes",
        "register-class \"OpenGL\" -> ok",
        "display-mode 800x600x16 -> ok",
        "cursor hide",
        "create-window \"Plimsett\" class=\"OpenGL\" fullscreen 0,0 800x600 -> ok",
        "get-dc -> ok",
        "choose-pixel-format colour=16 depth=16 double-buffer -> 1",
        "set-pixel-format 1 -> ok",
        "create-context -> ok",
        "make-current -> ok",
        "show-window",
        "foreground-window",
        "focus-window",
        "message close",
        "post-quit 0",
        "message quit 0",
        "detach-context -> ok",
        "delete-context -> ok",
        "release-dc -> ok",
        "destroy-window -> ok",
        "restore-display-mode",
        "cursor show",
    };
    EXPECT_EQ(run.log, expected);
    EXPECT_EQ(run.status, 0);
}

TEST(OpenGameWindow, FullscreenRefusedAnswerYesRunsWindowedAndLeavesDisplayAlone) {
    // The first yes asks for fullscreen, the second accepts windowed mode once the display mode is
    // refused.
    const GameRun run = RunGame("answer yes\nanswer yes\nfail display-mode\nat 2 close");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        CountLines(run.log, "create-window \"Plimsett\" class=\"OpenGL\" windowed 0,0 800x600"), 1);
    // The cursor is hidden only once the mode is accepted, so here it is neither hidden nor shown
    // again.
    EXPECT_EQ(CountLines(run.log, "cursor"), 0);
    EXPECT_EQ(CountLines(run.log, "restore-display-mode"), 0);
    // The close comes before frame 2, which leaves exactly one frame drawn.
    EXPECT_EQ(CountLines(run.log, "swap"), 1);
}

TEST(OpenGameWindow, StartQuestionNoRunsWindowedWithoutModeChange) {
    const GameRun run = RunGame("answer no\nat 1 close");
    EXPECT_EQ(run.log.front(), kStartQuestion + "no");
    EXPECT_EQ(CountLines(run.log, "display-mode"), 0);
    EXPECT_EQ(CountLines(run.log, "create-window \"Plimsett\" class=\"OpenGL\" windowed"), 1);
}

// With no answer line in the script, the box takes its default.
TEST(OpenGameWindow, StartQuestionUnansweredTakesDefaultYes) {
    const GameRun run = RunGame("at 1 close");
    EXPECT_EQ(run.log.front(), kStartQuestion + "yes");
    // Shows that the default is acted on as well as logged: the mode really is changed.
    EXPECT_EQ(CountLines(run.log, "display-mode 800x600x16 -> ok"), 1);
}

// The renderer's set-up failing: no texture to load, or no quadric (GLU out of
// memory), which the frame could not draw with.
struct SetupFailure {
    const char* name;
    // Every slot's file is then missing, so LoadTextures returns false and SetupRenderer stops
    // before it asks for a quadric.
    bool noTextures;
    // The textures do load here, so set-up gets as far as gluNewQuadric and fails on the null it
    // returns.
    bool noQuadric;
};

// Without this, gtest would print the parameter as raw bytes.
void PrintTo(const SetupFailure& tested, std::ostream* out) {
    *out << tested.name;
}

class SetupRendererFailure : public testing::TestWithParam<SetupFailure> {};

// Set-up runs after the window is fully open, so its failure must undo every step of the opening,
// not just some of them.
TEST_P(SetupRendererFailure, ClosesTheWindowAgainThenReportsInitializationFailed) {
    // Declared outside the if so that the folder lasts through RunGame below; the optional stays
    // empty for a case that doesn't need it. The refusal works the same way.
    std::optional<ScopedDataFolder> emptyFolder;  // no texture folder at all
    if (GetParam().noTextures) {
        emptyFolder.emplace();
    }
    std::optional<ScopedQuadricRefusal> refusal;
    if (GetParam().noQuadric) {
        refusal.emplace();
    }
    // No close is scripted: the failed set-up has to end the run by itself.
    const GameRun run = RunGame("answer yes");
    EXPECT_EQ(run.status, 0);
    // Focusing is the last step of opening, so the cut shows all that follows it: the full
    // release, then the box, once the display and cursor are back.
    EXPECT_EQ(LogFrom(run.log, "focus-window"),
              (Lines{"focus-window", "detach-context -> ok", "delete-context -> ok",
                     "release-dc -> ok", "destroy-window -> ok", "restore-display-mode",
                     "cursor show", ErrorBox("Initialization Failed.")}));
    EXPECT_EQ(CountLines(run.log, "swap"), 0);
    // Holds for both causes: without textures no quadric is requested, and a refused one is stored
    // as null.
    EXPECT_EQ(gameState.quadric, nullptr);
}

// Each case sets just one flag, so a failing case points to a single cause.
INSTANTIATE_TEST_SUITE_P(
    Causes, SetupRendererFailure,
    testing::Values(SetupFailure{.name = "NoTexture", .noTextures = true, .noQuadric = false},
                    SetupFailure{.name = "NoQuadric", .noTextures = false, .noQuadric = true}),
    CaseName());

struct ReleaseFailure {
    const char* name;
    // Pasted after "fail " in the script, so it must be the step's name as the log writes it,
    // without the outcome.
    const char* step;
    Lines tail;  // from the detach to the end
};

// ctest lists each case by its name.
void PrintTo(const ReleaseFailure& tested, std::ostream* out) {
    *out << tested.name;
}

// In each row one step fails, its box follows at once, and the later steps still run and succeed.
// If release-dc fails, the window is still destroyed and the display and cursor are still
// restored.
const ReleaseFailure kReleaseFailures[] = {
    {.name = "Detach",
     .step = "detach-context",
     .tail = {"detach-context -> fail", ShutdownBox("Release Of DC And RC Failed."),
              "delete-context -> ok", "release-dc -> ok", "destroy-window -> ok",
              "restore-display-mode", "cursor show"}},
    {.name = "Delete",
     .step = "delete-context",
     .tail = {"detach-context -> ok", "delete-context -> fail",
              ShutdownBox("Release Rendering Context Failed."), "release-dc -> ok",
              "destroy-window -> ok", "restore-display-mode", "cursor show"}},
    {.name = "ReleaseDc",
     .step = "release-dc",
     .tail = {"detach-context -> ok", "delete-context -> ok", "release-dc -> fail",
              ShutdownBox("Release Device Context Failed."), "destroy-window -> ok",
              "restore-display-mode", "cursor show"}},
    {.name = "DestroyWindow",
     .step = "destroy-window",
     .tail = {"detach-context -> ok", "delete-context -> ok", "release-dc -> ok",
              "destroy-window -> fail", ShutdownBox("Could Not Release hWnd."),
              "restore-display-mode", "cursor show"}},
};

class CloseGameWindowFailure : public testing::TestWithParam<ReleaseFailure> {};

TEST_P(CloseGameWindowFailure, ReportsAndGoesOn) {
    const ReleaseFailure& c = GetParam();
    // Fullscreen is accepted so that the display and cursor are among the things to restore. The
    // std::string is needed because two character pointers can't be joined with +.
    const GameRun run = RunGame(std::string("answer yes\nat 1 close\nfail ") + c.step);
    EXPECT_EQ(run.status, 0);
    // The cut leaves out the outcome because the detach fails in one row and succeeds in the
    // others.
    EXPECT_EQ(LogFrom(run.log, "detach-context"), c.tail);
}

INSTANTIATE_TEST_SUITE_P(Steps, CloseGameWindowFailure, testing::ValuesIn(kReleaseFailures),
                         CaseName());

}  // namespace
