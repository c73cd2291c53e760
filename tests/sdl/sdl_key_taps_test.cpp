// The sdl backend's queue with key taps: SDL key events pushed in under SDL's
// dummy video driver (no display), the frame started and the queue emptied as
// the main loop does before each frame; the key messages each emptying gives,
// and the key image each frame then sees.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_key_bits.h"
#include "platform/sdl/sdl_key_taps.h"
#include "tests/sdl/sdl_key_events.h"
#include "tests/support/case_name.h"

namespace {

// A key event or message written as its kind and key: "+Escape" a press,
// "~Escape" an auto-repeat, "-Escape" a release.
using Batch = std::vector<std::string>;

// Key images are written in this order, joined by "+".
const std::vector<std::string> kImageOrder = {"Down", "Enter", "Escape", "Left", "Right", "Up"};

std::string Written(const Message& message) {
    std::string kind = "-";
    if (message.kind == MessageKind::KeyDown) {
        kind = (message.lParam & kKeyWasDownFlag) != 0 ? "~" : "+";
    }
    return kind + KeyNameOf(message.wParam);
}

// The keys down in `image`, written as "Enter+Up"; "" when none is.
std::string Written(const KeyImage& image) {
    return image.Written(kImageOrder, "+");
}

// The key messages of one emptying, from the frame's start until the queue is
// empty; `image`, when given, is updated as the window procedure would.
Batch EmptyQueue(KeyImage* image = nullptr) {
    Batch taken;
    for (const Message& message : TakeFrameKeyMessages()) {
        taken.push_back(Written(message));
        if (image != nullptr) {
            image->Take(message);
        }
    }
    return taken;
}

void PushKeyEvents(const Batch& events) {
    for (const std::string& event : events) {
        PushKeyEvent(event);
    }
}

struct TapCase {
    std::string name;
    std::vector<Batch> pushed;    // the events that arrive before each emptying
    std::vector<Batch> expected;  // the key messages each emptying gives
};

void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

// The dummy video, with whatever the window's making queued taken.
class SdlQueue : public DummyVideoTest {
  protected:
    void SetUp() override {
        DummyVideoTest::SetUp();
        if (!HasFatalFailure()) {
            EmptyQueue();
        }
    }
};

class KeyTapTest : public SdlQueue, public testing::WithParamInterface<TapCase> {};

TEST_P(KeyTapTest, EachEmptyingGives) {
    const TapCase& c = GetParam();
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        if (i < c.pushed.size()) {
            PushKeyEvents(c.pushed[i]);
        }
        EXPECT_EQ(EmptyQueue(), c.expected[i]) << "emptying " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queue, KeyTapTest,
    testing::Values(
        // The press now, the release at the next emptying: one frame sees the key down.
        TapCase{.name = "TapSpansTwoEmptyings",
                .pushed = {{"+Escape", "-Escape"}},
                .expected = {{"+Escape"}, {"-Escape"}, {}}},
        // Each change of the key gets a frame of its own: two presses, each
        // with a frame up between, as the menu's once-per-press rules need.
        TapCase{.name = "DoubleTapIsTwoPresses",
                .pushed = {{"+Escape", "-Escape", "+Escape", "-Escape"}},
                .expected = {{"+Escape"}, {"-Escape"}, {"+Escape"}, {"-Escape"}, {}}},
        // Every key message after a held-back one waits behind it, whatever
        // its key, and keeps its order.
        TapCase{.name = "LaterKeysWaitBehindAHeldOne",
                .pushed = {{"+Up", "-Up", "+Down", "-Down", "+Left"}, {"-Left"}},
                .expected = {{"+Up"}, {"-Up", "+Down"}, {"-Down", "+Left"}, {"-Left"}, {}}},
        TapCase{.name = "LaterMessagesFollowTheHeldOne",
                .pushed = {{"+Escape", "-Escape"}, {"+Escape"}},
                .expected = {{"+Escape"}, {"-Escape"}, {"+Escape"}}},
        // A key held over a frame: its auto-repeats and its release go at once.
        TapCase{.name = "HeldKeyReleasedAtOnce",
                .pushed = {{"+Left"}, {"~Left", "~Left", "-Left"}},
                .expected = {{"+Left"}, {"~Left", "~Left", "-Left"}, {}}},
        // Auto-repeats change nothing, so only the release after them waits.
        TapCase{.name = "RepeatsWithThePress",
                .pushed = {{"+Left", "~Left", "-Left"}},
                .expected = {{"+Left", "~Left"}, {"-Left"}}}),
    CaseName());

// Keys within one emptying, and the key image each following frame sees: a
// part of what the player did, in order, never a later key before an earlier.
struct OrderCase {
    std::string name;
    std::vector<Batch> pushed;        // the events that arrive before each emptying
    std::vector<std::string> images;  // the keys down after each emptying
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyOrderTest : public SdlQueue, public testing::WithParamInterface<OrderCase> {};

TEST_P(KeyOrderTest, EachFrameSees) {
    const OrderCase& c = GetParam();
    KeyImage image;
    for (std::size_t i = 0; i < c.images.size(); ++i) {
        if (i < c.pushed.size()) {
            PushKeyEvents(c.pushed[i]);
        }
        EmptyQueue(&image);
        EXPECT_EQ(Written(image), c.images[i]) << "frame " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queue, KeyOrderTest,
    testing::Values(
        // In the menu: Play Again, then the paddle pushed away; with Up in the
        // same frame as Enter the highlight would move to Exit first.
        OrderCase{.name = "EnterTapThenUp",
                  .pushed = {{"+Enter", "-Enter", "+Up"}},
                  .images = {"Enter", "Up", "Up"}},
        // The highlight moves to Exit, then Enter takes it.
        OrderCase{.name = "UpTapThenEnter",
                  .pushed = {{"+Up", "-Up", "+Enter", "-Enter"}},
                  .images = {"Up", "Enter", ""}},
        // Play Again, then the menu back up.
        OrderCase{.name = "EnterTapThenEscape",
                  .pushed = {{"+Enter", "-Enter", "+Escape", "-Escape"}},
                  .images = {"Enter", "Escape", ""}},
        // The held key stays down throughout; its repeats behind the held
        // release wait with the rest.
        OrderCase{.name = "LeftHeldEscapeTappedRightPressed",
                  .pushed = {{"+Left"}, {"~Left", "+Escape", "-Escape", "~Left", "+Right"}},
                  .images = {"Left", "Escape+Left", "Left+Right", "Left+Right"}},
        // Nothing held back: keys pressed together reach the same frame.
        OrderCase{.name = "PressesTogetherNotDelayed",
                  .pushed = {{"+Up", "+Left"}, {"-Up", "-Left"}},
                  .images = {"Left+Up", ""}}),
    CaseName());

// Ten thousand taps of Enter in one emptying, then Up pressed: the held-back
// messages stay within their bound, so the flood is over within as many
// frames; every frame sees Enter or nothing until Up, never Enter and Up
// together, and Up stays down at the end.
TEST_F(SdlQueue, AFloodOfTapsIsBoundedAndKeepsItsOrder) {
    Batch flood;
    for (int tap = 0; tap < 10'000; ++tap) {
        flood.push_back("+Enter");
        flood.push_back("-Enter");
    }
    flood.push_back("+Up");
    PushKeyEvents(flood);

    KeyImage image;
    std::vector<std::string> frames;
    while (frames.size() < kMaxHeldKeyMessages + 2 && Written(image) != "Up") {
        EmptyQueue(&image);
        frames.push_back(Written(image));
        EXPECT_LE(sdlBackend.heldKeyMessages.size(), kMaxHeldKeyMessages)
            << "frame " << frames.size();
    }
    ASSERT_EQ(Written(image), "Up") << "Up not down within " << frames.size() << " frames";
    EXPECT_TRUE(sdlBackend.heldKeyMessages.empty());
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        EXPECT_EQ(frames[i], i % 2 == 0 ? "Enter" : "") << "frame " << i + 1;
    }
    EmptyQueue(&image);
    EXPECT_EQ(Written(image), "Up");
}

// A key held down behind a held-back tap: its auto-repeats, which change no
// key, are what gives way past the bound, and the tap still comes whole.
TEST_F(SdlQueue, RepeatsBehindAHeldTapAreBounded) {
    Batch events = {"+Up", "-Up", "+Left"};
    events.insert(events.end(), 1'000, "~Left");
    PushKeyEvents(events);
    KeyImage image;
    EmptyQueue(&image);
    EXPECT_EQ(Written(image), "Up");
    EXPECT_LE(sdlBackend.heldKeyMessages.size(), kMaxHeldKeyMessages);
    EmptyQueue(&image);
    EXPECT_EQ(Written(image), "Left");
    EXPECT_TRUE(sdlBackend.heldKeyMessages.empty());
}

}  // namespace
