// The Win32 backend's queue with XInput pads: a stand-in for XInputGetState
// holds each pad's state as the actions leave it, the pads are read once at
// each frame's start as the backend reads them, keyboard messages are posted
// to the window in between, and the keys each frame then sees are those the
// queue's key messages leave down.
#include "platform/win32/win32_controllers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"
#include "tests/support/case_name.h"
#include "tests/support/pad_case.h"

namespace {

struct ButtonName {
    const char* name;
    WORD button;
};

constexpr ButtonName kButtons[] = {
    {"dpup", XINPUT_GAMEPAD_DPAD_UP},
    {"dpdown", XINPUT_GAMEPAD_DPAD_DOWN},
    {"dpleft", XINPUT_GAMEPAD_DPAD_LEFT},
    {"dpright", XINPUT_GAMEPAD_DPAD_RIGHT},
    {"a", XINPUT_GAMEPAD_A},
    {"b", XINPUT_GAMEPAD_B},
    {"x", XINPUT_GAMEPAD_X},
    {"start", XINPUT_GAMEPAD_START},
    {"lb", XINPUT_GAMEPAD_LEFT_SHOULDER},
};

struct KeyName {
    const char* name;
    WPARAM virtualKey;
};

// Key images are written in this order, joined by spaces.
constexpr KeyName kKeys[] = {{"Up", VK_UP},       {"Down", VK_DOWN},    {"Left", VK_LEFT},
                             {"Right", VK_RIGHT}, {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}};

struct StandInPad {
    bool plugged = false;
    XINPUT_GAMEPAD state{};
};

StandInPad standIn[XUSER_MAX_COUNT];
int asked[XUSER_MAX_COUNT];  // calls of the stand-in for each slot

DWORD WINAPI StandInGetState(DWORD user, XINPUT_STATE* state) {
    if (user < XUSER_MAX_COUNT) {
        ++asked[user];
    }
    if (user >= XUSER_MAX_COUNT || !standIn[user].plugged) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    state->Gamepad = standIn[user].state;
    return ERROR_SUCCESS;
}

std::intptr_t Procedure(WindowHandle window, MessageKind kind, std::uintptr_t wParam,
                        std::intptr_t lParam) {
    return DefaultWindowProcedure(window, kind, wParam, lParam);
}

HWND Window() {
    return win32Backend.window.hwnd;
}

void PostKeyboardKey(bool down, const std::string& name) {
    for (const KeyName& key : kKeys) {
        if (name == key.name) {
            const LPARAM lParam = down ? 1 : 1 | kKeyWasDownFlag | kKeyReleasedFlag;
            ASSERT_TRUE(
                PostMessageA(Window(), down ? WM_KEYDOWN : WM_KEYUP, key.virtualKey, lParam));
            return;
        }
    }
    ADD_FAILURE() << "no key " << name;
}

// One action, written as ("N:" before it for the pad in slot N, else slot 0):
//   "+dpleft" / "-dpleft"  a button pressed / let go
//   "x=-20000", "y=9000"   the left stick moved along one axis (XInput's y grows upward)
//   "plug", "unplug"       the pad plugged in / out
//   "+Left" / "-Left"      a key of the keyboard pressed / let go
//   "blur", "focus"        the game window losing / gaining the keyboard focus
void Act(std::string action) {
    StandInPad* pad = &standIn[0];
    if (action.size() > 2 && action[1] == ':') {
        pad = &standIn[action[0] - '0'];
        action = action.substr(2);
    }
    if (action == "plug" || action == "unplug") {
        *pad = StandInPad{action == "plug", {}};
    } else if (action == "blur" || action == "focus") {
        SendMessageA(Window(), action == "blur" ? WM_KILLFOCUS : WM_SETFOCUS, 0, 0);
    } else if (action.size() > 2 && action[1] == '=') {
        const auto position = static_cast<SHORT>(std::stoi(action.substr(2)));
        (action[0] == 'x' ? pad->state.sThumbLX : pad->state.sThumbLY) = position;
    } else {
        const bool pressed = action[0] == '+';
        for (const ButtonName& button : kButtons) {
            if (action.substr(1) == button.name) {
                pad->state.wButtons =
                    static_cast<WORD>(pressed ? pad->state.wButtons | button.button
                                              : pad->state.wButtons & ~button.button);
                return;
            }
        }
        PostKeyboardKey(pressed, action.substr(1));
    }
}

std::uint64_t clockMs = 0;

// The frame's start reads the pads, `stepMs` after the last frame's; then the queue is emptied.
std::string NextFrame(std::set<WPARAM>& down, std::uint64_t stepMs = kEmptySlotProbeMs) {
    clockMs += stepMs;
    PollControllers(StandInGetState, clockMs);
    Message message;
    while (TakeMessage(message)) {
        if (message.kind == MessageKind::KeyDown) {
            down.insert(message.wParam);
        } else if (message.kind == MessageKind::KeyUp) {
            down.erase(message.wParam);
        }
    }
    std::string image;
    for (const KeyName& key : kKeys) {
        if (down.count(key.virtualKey) != 0) {
            image += (image.empty() ? "" : " ") + std::string(key.name);
        }
    }
    return image;
}

class XInputTest : public testing::TestWithParam<PadCase> {
  protected:
    static void SetUpTestSuite() {
        WindowClass windowClass;
        windowClass.name = "PadTest";
        windowClass.procedure = Procedure;
        ASSERT_TRUE(RegisterWindowClass(windowClass));
        WindowRequest request;
        request.className = windowClass.name;
        request.title = "pads";
        request.width = 200;
        request.height = 200;
        ASSERT_NE(CreatePlatformWindow(request), nullptr);
    }
    void SetUp() override {
        win32Controllers = Win32Controllers{};
        for (StandInPad& pad : standIn) {
            pad = StandInPad{};
        }
        for (int& count : asked) {
            count = 0;
        }
        Act("focus");
        Act("plug");
        std::set<WPARAM> down;
        ASSERT_EQ(NextFrame(down), "");  // the pad's arrival, and whatever the window got
    }
};

TEST_P(XInputTest, EachFrameSees) {
    const PadCase& c = GetParam();
    std::set<WPARAM> down;
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
        if (frame < c.actions.size()) {
            for (const std::string& action : c.actions[frame]) {
                Act(action);
            }
        }
        EXPECT_EQ(NextFrame(down), c.frames[frame]) << "frame " << frame + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pads, XInputTest,
    testing::Values(
        PadCase{.name = "DpadHeldThenLetGo",
                .actions = {{"+dpup"}, {}, {"-dpup", "+dpright"}, {"-dpright"}},
                .frames = {"Up", "Up", "Right", ""}},
        // A, B and Start as Enter, Escape and Escape; Escape goes up with the last of them.
        PadCase{.name = "ButtonsAsKeys",
                .actions = {{"+a"}, {"-a", "+b"}, {"+start"}, {"-b"}, {"-start"}, {"+x", "+lb"}},
                .frames = {"Enter", "Escape", "Escape", "Escape", "", ""}},
        // XInput's stick grows upward: pushed up it is Up.
        PadCase{.name = "StickUpIsUp",
                .actions = {{"y=32767"}, {"y=-32768"}, {"y=0"}, {"x=30000", "y=-30000"}},
                .frames = {"Up", "Down", "", "Down Right"}},
        PadCase{.name = "StickPastAndBackWithinTheBand",
                .actions = {{"x=-20000"}, {"x=-12000"}, {"x=-9000"}, {"x=-5000"}},
                .frames = {"Left", "Left", "Left", ""}},
        // Short of half way either way, up as well as down.
        PadCase{
            .name = "StickRestingSendsNothing",
            .actions = {{"x=6000", "y=-7000"}, {"x=16383", "y=16383"}, {"x=-16383", "y=-16383"}},
            .frames = {"", "", ""}},
        PadCase{.name = "UnplugWhileHeld",
                .actions = {{"+dpdown", "x=30000", "+a"}, {"unplug"}},
                .frames = {"Down Right Enter", ""}},
        PadCase{.name = "HeldAtPluggingInCountsFromItsNextPress",
                .actions = {{"unplug"}, {"plug", "+a"}, {"-a"}, {"+a"}},
                .frames = {"", "", "", "Enter"}},
        PadCase{.name = "KeyboardLeftHeldWhileDpadLeftReleased",
                .actions = {{"+Left"}, {"+dpleft"}, {"-dpleft"}, {"-Left"}},
                .frames = {"Left", "Left", "Left", ""}},
        PadCase{.name = "DpadLeftHeldWhileKeyboardLeftTapped",
                .actions = {{"+dpleft"}, {"+Left", "-Left"}, {"-dpleft"}},
                .frames = {"Left", "Left", ""}},
        PadCase{.name = "TwoPadsOnOneKey",
                .actions = {{"+dpleft", "2:plug"}, {"2:+dpleft"}, {"unplug"}, {"2:unplug"}},
                .frames = {"Left", "Left", "Left", ""}},
        // Losing the focus lets go; what is pressed meanwhile, or still held
        // when it comes back, counts only from its next press.
        PadCase{.name = "FocusLostReleases",
                .actions = {{"+dpup", "+start"},
                            {"blur"},
                            {"+a", "x=-30000"},
                            {"focus"},
                            {"-dpup"},
                            {"+dpup"}},
                .frames = {"Up Escape", "", "", "", "", "Up"}}),
    CaseName());

// A slot with no pad is asked about once a second, not every frame, and a pad
// plugged into it is found within that second; a pad there is read every frame.
TEST_F(XInputTest, EmptySlotAskedOnceASecond) {
    constexpr std::uint64_t kFrameMs = 16;
    std::set<WPARAM> down;
    Act("1:plug");  // SetUp's frame found the slot empty
    const int askedBefore[2] = {asked[0], asked[1]};
    int frames = 0;
    while (!win32Controllers.pads[1].connected && frames < 100) {
        NextFrame(down, kFrameMs);
        ++frames;
    }
    EXPECT_GE(frames * kFrameMs, kEmptySlotProbeMs);
    EXPECT_LT((frames - 1) * kFrameMs, kEmptySlotProbeMs);
    EXPECT_EQ(asked[1] - askedBefore[1], 1);
    EXPECT_EQ(asked[0] - askedBefore[0], frames);
    Act("1:+a");
    EXPECT_EQ(NextFrame(down, kFrameMs), "Enter");
}

}  // namespace
