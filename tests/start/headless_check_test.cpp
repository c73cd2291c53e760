// plimsett-headless comparing a recording's check lines with the game as it
// plays: every check matching ends as the game does; the first that differs,
// or one past the game's end, stops the run with status 3 and names its
// frame; --time prints its one line, and fails the same way. A game recorded
// in-process plays back as it went, and so does the benchmarks' recording.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include "game/game_state.h"
#include "game/state_line.h"
#include "platform/recording_file.h"
#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/run_game.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSeconds = 60;
// A few frames of play with the paddle pushed, so that the state moves between checks.
constexpr const char* kPlay = "answer no\nat 2 key-down 0x25\nat 12 key-up 0x25\nat 30 close\n";

// The hash the game's state has after `frame` of kPlay, read from the line a
// check that cannot match (0) prints.
std::string ActualHash(const fs::path& folder, int frame) {
    const fs::path script = folder / "probe.script";
    WriteText(script.string(), std::string(kPlay) + "check " + std::to_string(frame) + " 0\n");
    const ProgramOutput run = RunProgramFrom(folder, PLIMSETT_HEADLESS, script, kSeconds);
    std::smatch found;
    const std::regex line("check frame=" + std::to_string(frame) + " (0x[0-9a-f]{16}) -> fail");
    return std::regex_search(run.text, found, line) ? found[1].str() : std::string();
}

struct CheckCase {
    const char* name;
    bool timed = false;
    bool spoilSecond = false;  // the check at frame 20 off by one bit
    int beyond = 0;            // a further check at this frame, past the game's end
    int status = 0;
    int leftAt = 0;  // the frame the refusal names
};

void PrintTo(const CheckCase& tested, std::ostream* out) {
    *out << tested.name;
}

const CheckCase kCases[] = {
    {.name = "AllMatch"},
    {.name = "SecondDiffers", .spoilSecond = true, .status = 3, .leftAt = 20},
    {.name = "PastTheEnd", .beyond = 40, .status = 3, .leftAt = 40},
    {.name = "TimedAllMatch", .timed = true},
    {.name = "TimedSecondDiffers", .timed = true, .spoilSecond = true, .status = 3, .leftAt = 20},
};

class HeadlessCheck : public testing::TestWithParam<CheckCase> {
  protected:
    ScopedTempFolder folder_;
};

TEST_P(HeadlessCheck, StopsAtTheFirstCheckThatDiffers) {
    const CheckCase& c = GetParam();
    ASSERT_FALSE(folder_.path.empty());
    const std::string first = ActualHash(folder_.path, 10);
    std::string second = ActualHash(folder_.path, 20);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    ASSERT_NE(first, second) << "the paddle moved between the two";
    if (c.spoilSecond) {
        second.back() = second.back() == '0' ? '1' : '0';
    }
    std::string text = std::string(kPlay) + "check 10 " + first + "\ncheck 20 " + second + "\n";
    if (c.beyond != 0) {
        text += "check " + std::to_string(c.beyond) + " " + first + "\n";
    }
    const fs::path script = folder_.path / "game.script";
    ASSERT_TRUE(WriteText(script.string(), text));
    const fs::path log = folder_.path / "game.log";
    const ProgramOutput run = RunProgramFrom(folder_.path, PLIMSETT_HEADLESS, script, kSeconds, log,
                                             c.timed ? "--time" : "");
    const std::vector<std::uint8_t> bytes = ReadBytes(log.string());
    const std::string logged(bytes.begin(), bytes.end());
    EXPECT_EQ(run.status, c.status) << run.text << logged;
    if (c.leftAt != 0) {
        EXPECT_EQ(run.text, "plimsett-headless: the playback left the recording at frame " +
                                std::to_string(c.leftAt) + "\n");
    } else {
        EXPECT_EQ(run.text, "");
    }
    if (c.timed) {
        // One line, and only when the playback held to the recording.
        const std::regex line(
            "[0-9]+ frames, [0-9]+\\.[0-9]{3} seconds, [0-9]+\\.[0-9] frames per "
            "second\n");
        EXPECT_EQ(std::regex_match(logged, line), c.status == 0) << logged;
        EXPECT_EQ(logged.find("29 frames,"), c.status == 0 ? 0u : std::string::npos) << logged;
        return;
    }
    // Stopped at once: no frame after the one that differed.
    const bool stoppedEarly = c.spoilSecond;
    EXPECT_EQ(logged.find("swap frame=21\n") == std::string::npos, stoppedEarly) << logged;
    EXPECT_NE(logged.find("check frame=10 " + first + " -> ok\n"), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(Checks, HeadlessCheck, testing::ValuesIn(kCases), CaseName());

// Each kind of message the seam hands up, recorded from an in-process game on
// the scripted backend, comes back from the recording the same: its playback
// traces the very same states, frame for frame, and matches every check.
TEST(Recording, PlaysBackAsTheGameWent) {
    ScopedTempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string played =
        "answer no\n"
        "at 2 key-down 0x0D\nat 3 key-up 0x0D\n"            // Play Again
        "at 10 key-down 0x25\nat 10 key-up 0x25\n"          // a tap, held to the next frame
        "at 14 key-down 0x27\nat 15 key-down 0x27\n"        // held, auto-repeating
        "at 40 key-up 0x27\n"                               //
        "at 44 sys-key-down 0x79\nat 45 sys-key-up 0x79\n"  // F10
        "at 50 minimize\nat 70 restore\n"                   // rules paused, keys still read
        "at 75 deactivate\nat 76 activate\n"                //
        "at 80 size 640 480\nat 81 sys-command 0xF140\n"    //
        "at 125 key-down 0x1B\nat 126 key-up 0x1B\n"        // the menu
        "at 140 close\n";
    const fs::path recording = folder.path / "game.rec";
    std::string why;
    ASSERT_TRUE(OpenRecordingFile(recording.c_str(), why)) << why;
    const GameRun original = RunGame(played + "trace\n");
    ASSERT_EQ(original.status, 0);
    EXPECT_FALSE(RecordingFileOpen()) << "the game's end closes the recording";
    const std::vector<std::uint8_t> bytes = ReadBytes(recording.string());
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\nanswer no\nat 2 key-down 0xd\n"), std::string::npos) << text;
    for (const char* line :
         {"at 15 key-down 0x27\n", "at 45 sys-key-up 0x79\n", "at 50 minimize\n",
          "at 70 activate\n", "at 75 deactivate\n", "at 80 size 640 480\n",
          "at 81 sys-command 0xf140\n", "check 60 0x", "check 120 0x", "check 139 0x",
          "\n# the end: the game ended after frame 139 with status 0\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }

    const fs::path again = folder.path / "again.script";
    ASSERT_TRUE(WriteText(again.string(), text + "trace\n"));
    const fs::path log = folder.path / "again.log";
    const ProgramOutput run = RunProgramFrom(folder.path, PLIMSETT_HEADLESS, again, kSeconds, log);
    EXPECT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(run.text, "");
    const std::vector<std::uint8_t> logged = ReadBytes(log.string());
    std::istringstream lines(std::string(logged.begin(), logged.end()));
    std::vector<std::string> states;
    int checks = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("state ", 0) == 0) {
            states.push_back(line);
        }
        checks += line.rfind("check frame=", 0) == 0 && line.size() > 6 &&
                  line.compare(line.size() - 6, 6, " -> ok") == 0;
    }
    std::vector<std::string> originalStates;
    for (const std::string& line : original.log) {
        if (line.rfind("state ", 0) == 0) {
            originalStates.push_back(line);
        }
    }
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(states.size(), 139u);
    EXPECT_EQ(states, originalStates);
}

// A game recorded on the desktop (the benchmarks' timed playback) plays back
// headless to its end with every check matching: the rules, the tap rule and
// the hash all still give what they gave when it was recorded.
TEST(FixedRecording, PlaysBackWithEveryCheckMatching) {
    ScopedTempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::vector<std::uint8_t> recorded = ReadBytes(PLIMSETT_RECORDING);
    const std::string text(recorded.begin(), recorded.end());
    // Read for its log alone, so drawn into a tiny area: every drawing call
    // still runs, and the size enters no rule (the checks say so).
    const fs::path script = folder.path / "recording.script";
    ASSERT_TRUE(!text.empty() && text.back() == '\n');
    ASSERT_TRUE(WriteText(script.string(), text + "at 1 size 8 6\n"));
    const fs::path log = folder.path / "game.log";
    const ProgramOutput run = RunProgramFrom(folder.path, PLIMSETT_HEADLESS, script, kSeconds, log);
    EXPECT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(run.text, "");
    const std::vector<std::uint8_t> logged = ReadBytes(log.string());
    const std::string played(logged.begin(), logged.end());
    const std::regex check("(^|\n)check ");
    const std::regex matched("\ncheck frame=[0-9]+ 0x[0-9a-f]{16} -> ok\n");
    const auto count = [](const std::string& in, const std::regex& what) {
        return std::distance(std::sregex_iterator(in.begin(), in.end(), what),
                             std::sregex_iterator());
    };
    EXPECT_GT(count(text, check), 10);
    EXPECT_EQ(count(played, matched), count(text, check));
}

// The hash of a state is fixed by its fields' bits alone, so a recording made
// on one system checks on another: this value must never change.
TEST(StateHash, IsFixedForAFreshState) {
    gameState = GameState{};
    EXPECT_EQ(StateHash(), std::uint64_t{0x6ca6d5b1b30b34b5});
}

}  // namespace
