// The main loop and window procedure through the scripted backend: the queue
// emptied before each frame, the two ways out, minimising, system keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/platform.h"
#include "tests/support/run_game.h"

namespace {

using Lines = std::vector<std::string>;

// The log lines strictly between two lines that begin as given.
Lines Between(const Lines& log, const std::string& first, const std::string& last) {
    const Lines from = LogFrom(log, first);
    // Without this guard an absent first line would make begin() + 1 step past the end of an empty
    // vector.
    if (from.empty()) {
        return {};
    }
    // The search starts after the opening line, so that line can't end the range itself. If no
    // line begins with `last`, the range runs to the end of the log.
    const auto end = std::find_if(from.begin() + 1, from.end(), [&](const std::string& line) {
        return line.rfind(last, 0) == 0;
    });
    return {from.begin() + 1, end};
}

// The value of one field in the trace line of a frame.
std::string Traced(const Lines& log, int frame, const std::string& field) {
    // The space after the number keeps frame 2 from matching the line of frame 20.
    const Lines from = LogFrom(log, "state frame=" + std::to_string(frame) + " ");
    if (from.empty()) {
        return "";
    }
    const std::string& line = from.front();
    // The space before and the equals sign after make the whole field name match, not the tail of
    // a longer one.
    const std::size_t at = line.find(" " + field + "=");
    if (at == std::string::npos) {
        return "";
    }
    // The 2 skips the space and the equals sign: with " menuShown=0" found at 20, the value starts
    // at 20 + 9 + 2 = 31.
    const std::size_t start = at + field.size() + 2;
    // For the last field on the line find gives npos, and substr cuts the oversized count at the
    // end of the string.
    return line.substr(start, line.find(' ', start) - start);
}

TEST(MainLoop, HandlesEveryQueuedMessageBeforeTheNextFrame) {
    // No key changes twice before a frame here, so nothing waits (key_taps_test.cpp).
    const GameRun run = RunGame(
        "answer no\n"
        "at 3 key-down 0x41\nat 3 size 640 480\nat 3 key-down 0x25\n"
        "at 4 key-up 0x41\nat 4 close\n");
    const Lines expected = {"message key-down 0x41", "message char 0x61", "default char 0x61",
                            "message size 640 480", "message key-down 0x25"};
    EXPECT_EQ(Between(run.log, "swap frame=2", "swap frame=3"), expected);
    EXPECT_EQ(Between(run.log, "swap frame=3", "detach-context"),
              (Lines{"message key-up 0x41", "message close", "post-quit 0", "message quit 0"}));
    EXPECT_TRUE(gameState.keyDown[kKeyLeft]);
    EXPECT_FALSE(gameState.keyDown[kKeyLetterA]);
    EXPECT_EQ(run.status, 0);
}

TEST(MainLoop, ExitFromTheMenuEndsWithZeroAfterClosingTheWindow) {
    const GameRun run =
        RunGame("answer no\nat 1 key-down 0x28\nat 2 key-up 0x28\nat 3 key-down 0x0D\n");
    EXPECT_EQ(run.status, 0);
    // The frame in which Enter chooses Exit is still swapped; the loop ends after it.
    EXPECT_EQ(CountLines(run.log, "swap"), 3);
    EXPECT_EQ(CountLines(run.log, "sound \"type.wav\" async"), 1);
    // This way out doesn't pass through the queue, so the zero status is not taken from a quit
    // message.
    EXPECT_EQ(CountLines(run.log, "message quit"), 0);
    // The order matters: the context is detached before it is deleted, and the device context is
    // released while its window still exists.
    EXPECT_EQ(LogFrom(run.log, "swap frame=3"),
              (Lines{"swap frame=3", "detach-context -> ok", "delete-context -> ok",
                     "release-dc -> ok", "destroy-window -> ok"}));
}

TEST(MainLoop, MinimisedWindowKeepsSwappingAndSteering) {
    // Escape hides the menu after frame 1; Left is held from frame 2 on.
    const GameRun run = RunGame(
        "answer no\ntrace\nat 1 key-down 0x1B\nat 2 key-up 0x1B\nat 2 key-down 0x25\n"
        "at 3 minimize\nat 6 restore\nat 7 close\n");
    EXPECT_EQ(Traced(run.log, 2, "windowActive"), "1");
    EXPECT_EQ(Traced(run.log, 3, "windowActive"), "0");
    EXPECT_EQ(Traced(run.log, 5, "windowActive"), "0");
    EXPECT_EQ(Traced(run.log, 6, "windowActive"), "1");
    // Left steers only with the menu hidden, so the velocity check below depends on this.
    EXPECT_EQ(Traced(run.log, 3, "menuShown"), "0");
    // The rules still run while minimised: the velocity keeps growing leftward.
    EXPECT_GT(std::stof(Traced(run.log, 4, "playerVelX")),
              std::stof(Traced(run.log, 5, "playerVelX")));
    // Close at 7 comes before the seventh swap, which leaves six, with the minimised frames 3 to 5
    // among them.
    EXPECT_EQ(CountLines(run.log, "swap"), 6);
}

TEST(WindowProcedure, KeyCodesBeyondTheTableAreIgnored) {
    const GameRun run =
        RunGame("answer no\nat 1 key-down 0x100\nat 1 key-down 0xFFFFFFFF\nat 2 close\n");
    EXPECT_EQ(run.status, 0);
    // The whole table is searched because a code cut down to a byte would land in another slot:
    // 0x100 would become 0 and 0xFFFFFFFF would become 255.
    EXPECT_TRUE(std::none_of(gameState.keyDown.begin(), gameState.keyDown.end(),
                             [](bool held) { return held; }));
    // Both messages did arrive, so the empty table isn't due to a script that sent nothing.
    EXPECT_EQ(CountLines(run.log, "message key-down"), 2);
}

TEST(WindowProcedure, ScreenSaverAndMonitorPowerAreSwallowedOtherCommandsAreNot) {
    const GameRun run = RunGame(
        "answer no\nat 1 sys-command 0xF140\nat 1 sys-command 0xF170\nat 2 sys-command 0xF060\n");
    EXPECT_EQ(CountLines(run.log, "default sys-command 0xf140"), 0);
    EXPECT_EQ(CountLines(run.log, "default sys-command 0xf170"), 0);
    // Default handling of the close command (0xF060) sends the close message, which also ends the
    // run; the script needs no close of its own.
    EXPECT_EQ(
        Between(run.log, "message sys-command 0xf060", "detach-context"),
        (Lines{"default sys-command 0xf060", "message close", "post-quit 0", "message quit 0"}));
    EXPECT_EQ(run.status, 0);
}

TEST(WindowProcedure, SystemKeysGetDefaultHandlingAndNeverReachKeyDown) {
    const GameRun run = RunGame("answer no\nat 1 sys-key-down 0x79\nat 2 sys-key-down 0x73\n");
    // The script never releases either key, so a false here means the press was not recorded, not
    // that it was undone.
    EXPECT_FALSE(gameState.keyDown[kKeyF10]);
    EXPECT_FALSE(gameState.keyDown[kKeyF4]);
    EXPECT_EQ(CountLines(run.log, "default sys-key-down 0x79"), 1);
    // Alt+F4 closes the window as a desktop's default handling does.
    EXPECT_EQ(CountLines(run.log, "message close"), 1);
    EXPECT_EQ(run.status, 0);
}

}  // namespace
