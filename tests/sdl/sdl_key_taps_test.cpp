// The sdl backend's queue with key taps: SDL key events pushed in under SDL's
// dummy video driver (no display), the frame started and the queue emptied as
// the main loop does before each frame, and the key messages each emptying gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_key_bits.h"
#include "tests/support/case_name.h"

namespace {

// A key event or message written as its kind and key: "+Escape" a press,
// "~Escape" an auto-repeat, "-Escape" a release.
using Batch = std::vector<std::string>;

struct KeyName {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    std::uintptr_t virtualKey;
};

constexpr KeyName kKeys[] = {
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, kKeyEscape},
    {"Up", SDL_SCANCODE_UP, SDLK_UP, kKeyUp},
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, kKeyDown},
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, kKeyLeft},
};

const KeyName& KeyNamed(const std::string& name) {
    for (const KeyName& key : kKeys) {
        if (name == key.name) {
            return key;
        }
    }
    ADD_FAILURE() << "no key " << name;
    return kKeys[0];
}

void PushKeyEvent(const std::string& written) {
    const KeyName& key = KeyNamed(written.substr(1));
    SDL_Event event{};
    event.type = written[0] == '-' ? SDL_KEYUP : SDL_KEYDOWN;
    event.key.type = event.type;
    event.key.state = written[0] == '-' ? SDL_RELEASED : SDL_PRESSED;
    event.key.repeat = written[0] == '~' ? 1 : 0;
    event.key.keysym.scancode = key.scancode;
    event.key.keysym.sym = key.keycode;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

std::string Written(const Message& message) {
    std::string kind = "-";
    if (message.kind == MessageKind::KeyDown) {
        kind = (message.lParam & kKeyWasDownFlag) != 0 ? "~" : "+";
    }
    for (const KeyName& key : kKeys) {
        if (key.virtualKey == message.wParam) {
            return kind + key.name;
        }
    }
    return kind + std::to_string(message.wParam);
}

// The key messages of one emptying, from the frame's start until the queue is empty.
Batch EmptyQueue() {
    StartFrame();
    Batch taken;
    Message message;
    while (TakeMessage(message)) {
        if (message.kind == MessageKind::KeyDown || message.kind == MessageKind::KeyUp) {
            taken.push_back(Written(message));
        }
    }
    return taken;
}

struct TapCase {
    std::string name;
    std::vector<Batch> pushed;    // the events that arrive before each emptying
    std::vector<Batch> expected;  // the key messages each emptying gives
};

void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyTapTest : public testing::TestWithParam<TapCase> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        sdlBackend.window.sdlWindow = SDL_CreateWindow("taps", 0, 0, 80, 60, SDL_WINDOW_HIDDEN);
        ASSERT_NE(sdlBackend.window.sdlWindow, nullptr) << SDL_GetError();
        EmptyQueue();  // whatever the window's making queued
    }
    void TearDown() override {
        if (sdlBackend.window.sdlWindow != nullptr) {
            SDL_DestroyWindow(sdlBackend.window.sdlWindow);
        }
        sdlBackend = SdlBackend{};
        SDL_Quit();
    }
};

TEST_P(KeyTapTest, EachEmptyingGives) {
    const TapCase& c = GetParam();
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        if (i < c.pushed.size()) {
            for (const std::string& event : c.pushed[i]) {
                PushKeyEvent(event);
            }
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
        // Other keys pass the held-back release; what follows a held message
        // of the same key keeps its order behind it.
        TapCase{.name = "OtherKeysNotDelayed",
                .pushed = {{"+Up", "-Up", "+Down", "-Down", "+Left"}, {"-Left"}},
                .expected = {{"+Up", "+Down", "+Left"}, {"-Up", "-Down", "-Left"}, {}}},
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

}  // namespace
