// The sdl backend's queue with game controllers: virtual pads attached through
// SDL's virtual-joystick interface under the dummy video driver (no display,
// no device), their buttons and stick moved and keyboard events pushed in
// between frames, and the key image each frame then sees, as the window
// procedure keeps it from the key messages.
#include "platform/sdl/sdl_controllers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/sdl_key_events.h"
#include "tests/support/case_name.h"
#include "tests/support/pad_case.h"

namespace {

// Key images are written in this order, joined by spaces.
const std::vector<std::string> kImageOrder = {"Up", "Down", "Left", "Right", "Enter", "Escape"};

struct ButtonName {
    const char* name;
    SDL_GameControllerButton button;
};

constexpr ButtonName kButtons[] = {
    {"dpup", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpdown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpleft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpright", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"start", SDL_CONTROLLER_BUTTON_START},
};

// A virtual pad as the test holds it: SDL's handle for setting its inputs.
struct Pad {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
};

std::vector<Pad> pads;  // the last is the one the actions move

void Plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;  // SDL gives it the standard pad's mapping
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    Pad pad;
    pad.joystick = SDL_JoystickOpen(index);
    ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
    pad.id = SDL_JoystickInstanceID(pad.joystick);
    pads.push_back(pad);
}

void Unplug() {
    ASSERT_FALSE(pads.empty());
    const Pad pad = pads.back();
    pads.pop_back();
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == pad.id) {
            ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
        }
    }
    SDL_JoystickClose(pad.joystick);
}

void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    event.window.windowID = SDL_GetWindowID(sdlBackend.window.sdlWindow);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

bool SetButton(bool pressed, const std::string& name) {
    for (const ButtonName& button : kButtons) {
        if (name == button.name) {
            EXPECT_EQ(
                SDL_JoystickSetVirtualButton(pads.back().joystick, button.button, pressed ? 1 : 0),
                0)
                << SDL_GetError();
            return true;
        }
    }
    return false;
}

// One action, written as:
//   "+dpleft" / "-dpleft"  a button of the last pad pressed / let go
//   "x=-20000", "y=9000"   its left stick moved along one axis (y grows downward)
//   "+Left" / "-Left"      a key of the keyboard pressed / let go
//   "plug", "unplug"       a pad attached / the last one detached
//   "blur", "focus"        the game window losing / gaining the focus
void Act(const std::string& action) {
    if (action == "plug") {
        Plug();
    } else if (action == "unplug") {
        Unplug();
    } else if (action == "blur") {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    } else if (action == "focus") {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    } else if (action.size() > 2 && action[1] == '=') {
        const int axis = action[0] == 'x' ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
        const auto position = static_cast<Sint16>(std::stoi(action.substr(2)));
        EXPECT_EQ(SDL_JoystickSetVirtualAxis(pads.back().joystick, axis, position), 0)
            << SDL_GetError();
    } else if (!SetButton(action[0] == '+', action.substr(1))) {
        PushKeyEvent(action);
    }
    // Each change of a pad becomes its event now, in order with the keyboard's.
    SDL_JoystickUpdate();
}

// One emptying of the queue, from the frame's start, as the main loop makes before each frame.
void EmptyQueue(KeyImage& image) {
    for (const Message& message : TakeFrameKeyMessages()) {
        image.Take(message);
    }
}

class ControllerTest : public DummyVideoTest, public testing::WithParamInterface<PadCase> {
  protected:
    void SetUp() override {
        DummyVideoTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        StartControllers();
        ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << SDL_GetError();
        Act("focus");
        Act("plug");
        KeyImage image;
        EmptyQueue(image);  // the window's making and the pad's arrival
        ASSERT_EQ(sdlControllers.open.size(), 1u);
    }
    void TearDown() override {
        for (const Pad& pad : pads) {
            SDL_JoystickClose(pad.joystick);
        }
        pads.clear();
        StopControllers();
        DummyVideoTest::TearDown();
    }
};

TEST_P(ControllerTest, EachFrameSees) {
    const PadCase& c = GetParam();
    KeyImage image;
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
        if (frame < c.actions.size()) {
            for (const std::string& action : c.actions[frame]) {
                Act(action);
            }
        }
        EmptyQueue(image);
        EXPECT_EQ(image.Written(kImageOrder, " "), c.frames[frame]) << "frame " << frame + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pads, ControllerTest,
    testing::Values(
        // Tapped within one frame, as a key is: one frame sees it down.
        PadCase{.name = "DpadTapShorterThanAFrame",
                .actions = {{"+dpleft", "-dpleft"}},
                .frames = {"Left", "", ""}},
        PadCase{.name = "DpadDoubleTapIsTwoPresses",
                .actions = {{"+dpup", "-dpup", "+dpup", "-dpup"}},
                .frames = {"Up", "", "Up", "", ""}},
        // Past the push line it is pressed; back inside the band it stays
        // pressed, however it wavers there; only near the middle is it let go.
        PadCase{.name = "StickPastAndBackWithinTheBand",
                .actions =
                    {{"x=-20000"}, {"x=-12000"}, {"x=-9000", "x=-17000", "x=-9000"}, {"x=-5000"}},
                .frames = {"Left", "Left", "Left", ""}},
        PadCase{.name = "StickRestingSendsNothing",
                .actions = {{"x=6000", "y=-7000", "x=-8000", "y=8192"}, {"x=16383", "y=-16383"}},
                .frames = {"", ""}},
        PadCase{.name = "StickHeld",
                .actions = {{"y=-32768"}, {"y=-31000"}, {"y=-32768", "x=3000"}, {}, {"y=0"}},
                .frames = {"Up", "Up", "Up", "Up", ""}},
        PadCase{.name = "StickDiagonalAndAcross",
                .actions = {{"x=30000", "y=30000"}, {"x=-30000"}, {"x=0", "y=0"}},
                .frames = {"Down Right", "Down Left", ""}},
        PadCase{.name = "AInTheMenu",
                .actions = {{"+a"}, {}, {"-a"}, {"+a", "-a"}},
                .frames = {"Enter", "Enter", "", "Enter", ""}},
        // B and Start are both Escape: it goes up when the last is let go.
        PadCase{.name = "StartInPlay",
                .actions = {{"+start", "-start"}, {"+b"}, {"+start"}, {"-b"}, {"-start"}},
                .frames = {"Escape", "", "Escape", "Escape", ""}},
        PadCase{.name = "OtherButtonsDoNothing", .actions = {{"+x"}, {"-x"}}, .frames = {"", ""}},
        PadCase{.name = "UnplugWhileHeld",
                .actions = {{"+dpdown", "x=30000", "+a"}, {"unplug"}},
                .frames = {"Down Right Enter", "", ""}},
        PadCase{.name = "KeyboardLeftHeldWhileDpadLeftReleased",
                .actions = {{"+Left"}, {"+dpleft"}, {"-dpleft"}, {"-Left"}},
                .frames = {"Left", "Left", "Left", ""}},
        PadCase{.name = "DpadLeftHeldWhileKeyboardLeftTapped",
                .actions = {{"+dpleft"}, {"+Left", "-Left"}, {"-dpleft"}},
                .frames = {"Left", "Left", ""}},
        PadCase{.name = "DpadAndStickOnOneKey",
                .actions = {{"+dpright"}, {"x=20000"}, {"-dpright"}, {"x=0"}},
                .frames = {"Right", "Right", "Right", ""}},
        PadCase{.name = "TwoPadsOnOneKey",
                .actions = {{"+dpleft", "plug"}, {"+dpleft"}, {"unplug"}, {"unplug"}},
                .frames = {"Left", "Left", "Left", ""}},
        PadCase{.name = "PluggedInDuringPlay",
                .actions = {{"unplug"}, {"plug"}, {"+a"}, {"-a"}},
                .frames = {"", "", "Enter", ""}},
        // Losing the focus lets go; what is pressed meanwhile, or still held
        // when it comes back, counts only from its next press.
        PadCase{
            .name = "FocusLostReleases",
            .actions =
                {{"+dpup", "+start"}, {"blur"}, {"+a", "x=-30000"}, {"focus"}, {"-dpup", "+dpup"}},
            .frames = {"Up Escape", "", "", "", "Up"}},
        PadCase{.name = "ReleasedWhileAwayStaysUp",
                .actions = {{"+dpright"}, {"blur", "-dpright"}, {"focus"}, {"+dpright"}},
                .frames = {"Right", "", "", "Right"}}),
    CaseName());

// The stick's band, edge by edge: pressed from the push line on, kept until
// back within the rest line.
TEST(StickDirection, PushAndRestLines) {
    EXPECT_EQ(StickDirection(0, kStickPush - 1), 0);
    EXPECT_EQ(StickDirection(0, kStickPush), 1);
    EXPECT_EQ(StickDirection(0, -kStickPush), -1);
    EXPECT_EQ(StickDirection(1, kStickRest + 1), 1);
    EXPECT_EQ(StickDirection(1, kStickRest), 0);
    EXPECT_EQ(StickDirection(-1, -kStickRest - 1), -1);
    EXPECT_EQ(StickDirection(-1, -kStickRest), 0);
    EXPECT_EQ(StickDirection(-1, kStickPush), 1);
    EXPECT_EQ(StickDirection(1, -32768), -1);
}

}  // namespace
