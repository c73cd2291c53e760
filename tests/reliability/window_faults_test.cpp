// What the desktop can do to a running game, through the scripted backend: the
// focus going elsewhere with a key held, a minimise and restore in the middle
// of a rally, and key messages with codes beyond the key table.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/platform.h"
#include "tests/support/run_game.h"

namespace {

// The traced fields of one frame, by name, as the trace prints them.
using Fields = std::map<std::string, std::string>;

// Every frame's traced fields, frame 1 first.
std::vector<Fields> TracedFrames(const std::vector<std::string>& log) {
    std::vector<Fields> frames;
    for (const std::string& line : log) {
        if (line.rfind("state frame=", 0) != 0) {
            continue;
        }
        std::istringstream words(line.substr(6));
        Fields fields;
        for (std::string word; words >> word;) {
            const std::size_t at = word.find('=');
            fields[word.substr(0, at)] = word.substr(at + 1);
        }
        frames.push_back(fields);
    }
    return frames;
}

float At(const std::vector<Fields>& frames, int frame, const std::string& field) {
    return std::stof(frames.at(static_cast<std::size_t>(frame - 1)).at(field));
}

// Escape after frame 1 takes the game into play.
const std::string kIntoPlay = "answer no\ntrace\nat 1 key-down 0x1B\nat 2 key-up 0x1B\n";

TEST(FocusLoss, KeyHeldWhenTheFocusGoesStaysHeldAndTheRallyRunsOn) {
    // Left pressed, then the focus goes to another window; its key-up never comes here.
    const GameRun run = RunGame(kIntoPlay + "at 3 key-down 0x25\nat 5 deactivate\nat 40 close\n");
    const std::vector<Fields> frames = TracedFrames(run.log);
    ASSERT_EQ(frames.size(), 39u);
    EXPECT_TRUE(gameState.keyDown[kKeyLeft]);
    for (int frame = 5; frame <= 39; ++frame) {
        EXPECT_EQ(frames[frame - 1].at("windowActive"), "1") << "frame " << frame;
        // Still steering left: the velocity falls by 0.005 (less the damping) every frame.
        EXPECT_LT(At(frames, frame, "playerVelX"), At(frames, frame - 1, "playerVelX"));
    }
    EXPECT_NE(At(frames, 39, "ballZ"), At(frames, 5, "ballZ"));
}

TEST(Minimise, RallyStandsStillWhileMinimisedAndGoesOnAfter) {
    const GameRun run = RunGame(kIntoPlay + "at 10 minimize\nat 30 restore\nat 40 close\n");
    const std::vector<Fields> frames = TracedFrames(run.log);
    ASSERT_EQ(frames.size(), 39u);
    // RunFrame is skipped from frame 10 to 29: the ball, the paddles, the spin
    // and the tunnel's roll all keep the values frame 9 left them.
    for (const char* field : {"ballX", "ballZ", "cpuX", "playerZ", "spinAngleX", "spinAngleZ",
                              "tunnelAngle", "flashRed", "flashGreen"}) {
        for (int frame = 10; frame <= 29; ++frame) {
            EXPECT_EQ(frames[frame - 1].at(field), frames[8].at(field))
                << field << " at frame " << frame;
        }
    }
    EXPECT_EQ(frames[9].at("menuShown"), "0");
    EXPECT_NE(frames[29].at("ballZ"), frames[28].at("ballZ"));
    EXPECT_NE(frames[29].at("tunnelAngle"), frames[28].at("tunnelAngle"));
}

TEST(KeyCodes, CodesBeyondTheTableChangeNothingFrameByFrame) {
    // Pressed and released: a write past keyDown would land in the fields after it
    // (windowActive, the latches, menuShown), which the trace would show.
    std::string beyond;
    for (const char* code :
         {"0x100", "0x101", "0x102", "0x103", "0x104", "0x105", "0x1FF", "0x10000", "0xFFFFFFFF"}) {
        beyond += std::string("at 4 key-down ") + code + "\nat 6 key-up " + code + "\n";
    }
    const std::string rest = "at 3 key-down 0x27\nat 8 key-up 0x27\nat 12 close\n";
    const GameRun plain = RunGame(kIntoPlay + rest);
    const auto plainKeys = gameState.keyDown;
    const GameRun withBeyond = RunGame(kIntoPlay + beyond + rest);
    EXPECT_EQ(TracedFrames(withBeyond.log), TracedFrames(plain.log));
    EXPECT_EQ(gameState.keyDown, plainKeys);
    EXPECT_EQ(CountLines(withBeyond.log, "message key-"),
              CountLines(plain.log, "message key-") + 18);
}

}  // namespace
