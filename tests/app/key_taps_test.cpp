// Key taps through the whole game on the scripted backend: key messages given
// for the frames of a script, and the frame the log shows each reaching the
// window in. A key changes at most once a frame; what comes after a change
// held back waits behind it, in order; a flood of taps stays bounded.
#include "app/key_taps.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/case_name.h"
#include "tests/support/run_game.h"

namespace {

struct NamedKey {
    const char* name;
    std::uintptr_t code;
};

constexpr NamedKey kKeys[] = {
    {"Up", kKeyUp},       {"Down", kKeyDown},   {"Left", kKeyLeft},
    {"Right", kKeyRight}, {"Enter", kKeyEnter}, {"Escape", kKeyEscape},
};

std::string Hex(std::uintptr_t code) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(code));
    return text;
}

std::uintptr_t CodeOf(const std::string& name) {
    for (const NamedKey& key : kKeys) {
        if (name == key.name) {
            return key.code;
        }
    }
    ADD_FAILURE() << "no key " << name;
    return 0;
}

std::string NameOf(std::uintptr_t code) {
    for (const NamedKey& key : kKeys) {
        if (code == key.code) {
            return key.name;
        }
    }
    return Hex(code);
}

// An event of the script written as "+Escape" (a press), "~Escape" (a press
// of a key held: an auto-repeat), "-Escape" (a release) or "size".
std::string ScriptLine(int frame, const std::string& event) {
    const std::string at = "at " + std::to_string(frame) + " ";
    if (event == "size") {
        return at + "size 640 480\n";
    }
    const char* kind = event[0] == '-' ? "key-up " : "key-down ";
    return at + kind + Hex(CodeOf(event.substr(1))) + "\n";
}

// No to fullscreen, the events before frames 1, 2, ..., and a close well after them.
std::string ScriptOf(const std::vector<std::vector<std::string>>& frames) {
    std::string script = "answer no\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const std::string& event : frames[i]) {
            script += ScriptLine(static_cast<int>(i) + 1, event);
        }
    }
    return script + "at " + std::to_string(frames.size() + 40) + " close\n";
}

// What reached the window, each as "FRAME EVENT": the frame whose swap next
// follows it in the log, and the event written as the script writes it.
std::vector<std::string> SeenInFrames(const std::vector<std::string>& log) {
    std::vector<std::string> seen;
    std::bitset<256> down;
    int frame = 1;
    for (const std::string& line : log) {
        std::string event;
        if (line.rfind("swap frame=", 0) == 0) {
            frame = std::stoi(line.substr(11)) + 1;
        } else if (line.rfind("message size", 0) == 0) {
            event = "size";
        } else if (line.rfind("message key-", 0) == 0) {
            const bool press = line.rfind("message key-down ", 0) == 0;
            const std::uintptr_t code = std::stoull(line.substr(line.rfind(' ') + 1), nullptr, 16);
            const bool held = code < down.size() && down.test(code);
            event = (press ? (held ? "~" : "+") : "-") + NameOf(code);
            if (code < down.size()) {
                down.set(code, press);
            }
        }
        if (!event.empty()) {
            seen.push_back(std::to_string(frame) + " " + event);
        }
    }
    return seen;
}

struct TapCase {
    std::string name;
    std::vector<std::vector<std::string>> frames;  // the script's events before each frame
    std::vector<std::string> seen;                 // what reached the window, by frame
};

void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyTapTest : public testing::TestWithParam<TapCase> {};

TEST_P(KeyTapTest, EachChangeIsSeenInItsOwnFrame) {
    const TapCase& c = GetParam();
    const GameRun run = RunGame(ScriptOf(c.frames));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(SeenInFrames(run.log), c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Script, KeyTapTest,
    testing::Values(
        // The press now, the release a frame later: one frame sees the key down.
        TapCase{.name = "TapSpansTwoFrames",
                .frames = {{"+Escape", "-Escape"}},
                .seen = {"1 +Escape", "2 -Escape"}},
        // Each change gets a frame of its own, as the once-per-press rules need.
        TapCase{.name = "DoubleTapIsTwoPresses",
                .frames = {{"+Escape", "-Escape", "+Escape", "-Escape"}},
                .seen = {"1 +Escape", "2 -Escape", "3 +Escape", "4 -Escape"}},
        // Every key message after a held-back one waits behind it, whatever
        // its key, and keeps its order.
        TapCase{.name = "LaterKeysWaitBehindAHeldOne",
                .frames = {{"+Up", "-Up", "+Down", "-Down", "+Left"}, {"-Left"}},
                .seen = {"1 +Up", "2 -Up", "2 +Down", "3 -Down", "3 +Left", "4 -Left"}},
        TapCase{.name = "LaterMessagesFollowTheHeldOne",
                .frames = {{"+Escape", "-Escape"}, {"+Escape"}},
                .seen = {"1 +Escape", "2 -Escape", "3 +Escape"}},
        // Other messages are not held: the size goes ahead of the held release.
        TapCase{.name = "OnlyKeyMessagesWait",
                .frames = {{"+Escape", "-Escape", "size"}},
                .seen = {"1 +Escape", "1 size", "2 -Escape"}},
        // Auto-repeats change nothing, so a held key's repeats and release go at once.
        TapCase{.name = "HeldKeyReleasedAtOnce",
                .frames = {{"+Left"}, {"~Left", "~Left", "-Left"}},
                .seen = {"1 +Left", "2 ~Left", "2 ~Left", "2 -Left"}},
        TapCase{.name = "RepeatsWithThePress",
                .frames = {{"+Left", "~Left", "-Left"}},
                .seen = {"1 +Left", "1 ~Left", "2 -Left"}},
        // In the menu: Play Again, then the paddle pushed away; with Up in the
        // same frame as Enter the highlight would move to Exit first.
        TapCase{.name = "EnterTapThenUp",
                .frames = {{"+Enter", "-Enter", "+Up"}},
                .seen = {"1 +Enter", "2 -Enter", "2 +Up"}},
        // The highlight moves to Exit, then Enter takes it: the game ends
        // after frame 2, before the release is given.
        TapCase{.name = "UpTapThenEnter",
                .frames = {{"+Up", "-Up", "+Enter", "-Enter"}},
                .seen = {"1 +Up", "2 -Up", "2 +Enter"}},
        TapCase{.name = "EnterTapThenEscape",
                .frames = {{"+Enter", "-Enter", "+Escape", "-Escape"}},
                .seen = {"1 +Enter", "2 -Enter", "2 +Escape", "3 -Escape"}},
        // The held key stays down throughout; its repeats behind the held
        // release wait with the rest.
        TapCase{.name = "LeftHeldEscapeTappedRightPressed",
                .frames = {{"+Left"}, {"~Left", "+Escape", "-Escape", "~Left", "+Right"}},
                .seen = {"1 +Left", "2 ~Left", "2 +Escape", "3 -Escape", "3 ~Left", "3 +Right"}},
        // Nothing held back: keys pressed together reach the same frame.
        TapCase{.name = "PressesTogetherNotDelayed",
                .frames = {{"+Up", "+Left"}, {"-Up", "-Left"}},
                .seen = {"1 +Up", "1 +Left", "2 -Up", "2 -Left"}}),
    CaseName());

// The keys down after each frame's messages, frame by frame, as "Enter+Up".
std::vector<std::string> ImagesByFrame(const std::vector<std::string>& seen, int frames) {
    std::vector<std::string> images;
    std::bitset<256> down;
    std::size_t next = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        for (; next < seen.size() && std::stoi(seen[next]) == frame; ++next) {
            const std::string event = seen[next].substr(seen[next].find(' ') + 1);
            down.set(CodeOf(event.substr(1)), event[0] != '-');
        }
        std::string image;
        for (const NamedKey& key : kKeys) {
            if (down.test(key.code)) {
                image += (image.empty() ? "" : "+") + std::string(key.name);
            }
        }
        images.push_back(image);
    }
    return images;
}

// Ten thousand taps of Enter before one frame, then Up pressed: the messages
// held back stay within their bound, so the flood is over within as many
// frames; every frame sees Enter or nothing until Up, never Enter and Up
// together, and Up stays down at the end.
TEST(KeyTaps, AFloodOfTapsIsBoundedAndKeepsItsOrder) {
    std::vector<std::string> flood;
    for (int tap = 0; tap < 10'000; ++tap) {
        flood.push_back("+Enter");
        flood.push_back("-Enter");
    }
    flood.push_back("+Up");
    const GameRun run = RunGame(ScriptOf({flood}));
    const int frames = static_cast<int>(kMaxHeldKeyMessages) + 2;
    const std::vector<std::string> images = ImagesByFrame(SeenInFrames(run.log), frames);
    std::size_t upFrom = 0;
    while (upFrom < images.size() && images[upFrom] != "Up") {
        EXPECT_EQ(images[upFrom], upFrom % 2 == 0 ? "Enter" : "") << "frame " << upFrom + 1;
        ++upFrom;
    }
    ASSERT_LT(upFrom, images.size()) << "Up not down within " << frames << " frames";
    for (std::size_t frame = upFrom; frame < images.size(); ++frame) {
        EXPECT_EQ(images[frame], "Up") << "frame " << frame + 1;
    }
}

// A key held down behind a held-back tap: its auto-repeats, which change no
// key, are what gives way past the bound, and the tap still comes whole.
TEST(KeyTaps, RepeatsBehindAHeldTapAreBounded) {
    std::vector<std::string> events = {"+Up", "-Up", "+Left"};
    events.insert(events.end(), 1'000, "~Left");
    const std::vector<std::string> seen = SeenInFrames(RunGame(ScriptOf({events})).log);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 3),
              (std::vector<std::string>{"1 +Up", "2 -Up", "2 +Left"}));
    for (std::size_t i = 3; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], "2 ~Left") << "message " << i + 1;
    }
    EXPECT_LE(seen.size(), kMaxHeldKeyMessages + 1);
}

}  // namespace
