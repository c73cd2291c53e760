// The sdl backend's key messages: SDL key events pushed in under SDL's dummy
// video driver (no display) become the desktop's key messages, every one of
// them in the order they came and with their flags, kinds and codes; and
// Alt+F4, through the default handling, asks the window to close.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/sdl_key_events.h"
#include "tests/support/case_name.h"

namespace {

// A key event or message written as its kind and key: "+Escape" a press,
// "~Escape" an auto-repeat, "-Escape" a release; "sys" before it for a
// system key, "Alt" after it for the Alt flag; a message whose flags say
// otherwise than its kind is written "?".
std::string Written(const Message& message) {
    const std::intptr_t flags = message.lParam & (kKeyWasDownFlag | kKeyReleasedFlag);
    const bool down =
        message.kind == MessageKind::KeyDown || message.kind == MessageKind::SysKeyDown;
    std::string kind = "?";
    if (down && flags == 0) {
        kind = "+";
    } else if (down && flags == kKeyWasDownFlag) {
        kind = "~";
    } else if (!down && flags == (kKeyWasDownFlag | kKeyReleasedFlag)) {
        kind = "-";
    }
    const bool system =
        message.kind == MessageKind::SysKeyDown || message.kind == MessageKind::SysKeyUp;
    return (system ? "sys" : "") + kind + KeyNameOf(message.wParam) +
           ((message.lParam & kKeyAltHeldFlag) != 0 ? "Alt" : "");
}

std::vector<std::string> WrittenKeyMessages(const std::vector<Message>& messages) {
    std::vector<std::string> written;
    for (const Message& message : messages) {
        if (IsKeyMessage(message.kind)) {
            written.push_back(Written(message));
        }
    }
    return written;
}

struct EventCase {
    std::string name;
    std::vector<std::string> pushed;  // SDL key events, as PushKeyEvent writes them
    Uint16 modifiers = 0;             // held with each of them
    std::vector<std::string> expected;
};

void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.name;
}

// The dummy video, with whatever the window's making queued taken.
class SdlQueue : public DummyVideoTest {
  protected:
    void SetUp() override {
        DummyVideoTest::SetUp();
        if (!HasFatalFailure()) {
            TakeQueuedMessages();
        }
    }
};

class KeyEventTest : public SdlQueue, public testing::WithParamInterface<EventCase> {};

// All in one taking: what waits for a later frame is the loop's to decide, not the backend's.
TEST_P(KeyEventTest, BecomesTheDesktopsMessages) {
    const EventCase& c = GetParam();
    for (const std::string& event : c.pushed) {
        PushKeyEvent(event, c.modifiers);
    }
    EXPECT_EQ(WrittenKeyMessages(TakeQueuedMessages()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, KeyEventTest,
    testing::Values(EventCase{.name = "DoubleTapComesWhole",
                              .pushed = {"+Escape", "-Escape", "+Escape", "-Escape"},
                              .expected = {"+Escape", "-Escape", "+Escape", "-Escape"}},
                    EventCase{.name = "RepeatsFlaggedAsKeyWasDown",
                              .pushed = {"+Left", "~Left", "~Left", "-Left"},
                              .expected = {"+Left", "~Left", "~Left", "-Left"}},
                    EventCase{.name = "KeysInTheirOrder",
                              .pushed = {"+Up", "-Up", "+Down", "-Down", "+Left"},
                              .expected = {"+Up", "-Up", "+Down", "-Down", "+Left"}},
                    EventCase{.name = "AltMakesSystemKeys",
                              .pushed = {"+F4", "-F4", "+Enter"},
                              .modifiers = KMOD_LALT,
                              .expected = {"sys+F4Alt", "sys-F4Alt", "sys+EnterAlt"}},
                    // Ctrl+Alt is AltGr on some layouts: plain keys, though Alt is held.
                    EventCase{.name = "CtrlAltMakesPlainKeys",
                              .pushed = {"+F4"},
                              .modifiers = KMOD_LALT | KMOD_LCTRL,
                              .expected = {"+F4Alt"}},
                    EventCase{.name = "F10IsASystemKeyWithoutAlt",
                              .pushed = {"+F10", "-F10"},
                              .expected = {"sys+F10", "sys-F10"}},
                    EventCase{.name = "F4AloneIsPlain", .pushed = {"+F4"}, .expected = {"+F4"}}),
    CaseName());

// The messages the window was handed, written by kind.
std::vector<std::string> handed;

std::intptr_t RecordingProcedure(WindowHandle window, MessageKind kind, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
    handed.push_back(kind == MessageKind::Close        ? "close"
                     : kind == MessageKind::SysCommand ? "sys-command"
                     : IsKeyMessage(kind)              ? "key"
                                                       : "other");
    return DefaultWindowProcedure(window, kind, wParam, lParam);
}

struct CloseCase {
    std::string name;
    std::string key;
    Uint16 modifiers;
    std::vector<std::string> handed;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class CloseKeyTest : public SdlQueue, public testing::WithParamInterface<CloseCase> {};

// As a desktop's default handling: Alt+F4 is the close command, and that a close request.
TEST_P(CloseKeyTest, DefaultHandlingCloses) {
    const CloseCase& c = GetParam();
    handed.clear();
    sdlBackend.procedure = RecordingProcedure;
    PushKeyEvent("+" + c.key, c.modifiers);
    Message message;
    while (TakeMessage(message)) {
        if (message.kind != MessageKind::Quit) {
            DispatchToWindow(message);
        }
    }
    EXPECT_EQ(handed, c.handed);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CloseKeyTest,
    testing::Values(CloseCase{.name = "AltF4",
                              .key = "F4",
                              .modifiers = KMOD_RALT,
                              .handed = {"key", "sys-command", "close"}},
                    CloseCase{.name = "F4", .key = "F4", .modifiers = 0, .handed = {"key"}},
                    CloseCase{
                        .name = "AltF10", .key = "F10", .modifiers = KMOD_LALT, .handed = {"key"}},
                    CloseCase{.name = "CtrlAltF4",
                              .key = "F4",
                              .modifiers = KMOD_LALT | KMOD_LCTRL,
                              .handed = {"key"}}),
    CaseName());

}  // namespace
