// The record by which fullscreen games share the display's mode, against a
// real X server (with-x-server.sh xvfb): who counts as a live holder, and when
// the last one clears the record. Each connection here stands for a game's or
// a watchdog's.
#include <gtest/gtest.h>
// After gtest, whose own None Xlib's macro would replace.
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

#include "platform/x11/mode_holders.h"

namespace {

Display* Open() {
    Display* display = XOpenDisplay(nullptr);
    EXPECT_NE(display, nullptr) << "no X server: run under with-x-server.sh";
    return display;
}

// True while the root window has the record of holders.
bool RecordThere(Display* display) {
    const Atom holders = XInternAtom(display, "_PLIMSETT_MODE_HOLDERS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), holders, 0, 0, False, AnyPropertyType,
                       &type, &format, &count, &after, &data);
    if (data != nullptr) {
        XFree(data);
    }
    return type != None;
}

bool IsRootChild(Display* display, unsigned long window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    bool found = false;
    for (unsigned int i = 0; i < count; ++i) {
        found = found || children[i] == window;
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// Closes a connection, as a killed process's closes, and waits until the
// server has let its token go.
void End(Display* connection, const HolderToken& token, Display* observer) {
    XCloseDisplay(connection);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (IsRootChild(observer, token.window) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(IsRootChild(observer, token.window)) << "the server kept a closed client's window";
}

TEST(ModeHolders, OnlyTheLastLiveHolderClearsTheRecord) {
    Display* observer = Open();
    Display* first = Open();
    Display* second = Open();
    ASSERT_TRUE(observer != nullptr && first != nullptr && second != nullptr);
    const HolderToken a = MakeHolderToken(first);
    const HolderToken b = MakeHolderToken(second);
    ASSERT_TRUE(HoldDisplayMode(first, {a, {}}));
    ASSERT_TRUE(HoldDisplayMode(second, {b, {}}));
    EXPECT_TRUE(OthersHoldDisplayMode(observer, a));
    EXPECT_TRUE(OthersHoldDisplayMode(observer, b));

    EXPECT_TRUE(ReleaseDisplayMode(first, a));
    EXPECT_TRUE(RecordThere(observer)) << "the first to give the mode back cleared the record";
    EXPECT_FALSE(OthersHoldDisplayMode(observer, b));
    EXPECT_TRUE(ReleaseDisplayMode(second, b));
    EXPECT_FALSE(RecordThere(observer));
    XCloseDisplay(first);
    XCloseDisplay(second);
    XCloseDisplay(observer);
}

// A game killed: its own token goes at once, its watchdog's stays until the
// watchdog has given the mode back for it.
TEST(ModeHolders, AHolderLivesWhileEitherOfItsTokensDoes) {
    Display* observer = Open();
    Display* game = Open();
    Display* watchdog = Open();
    ASSERT_TRUE(observer != nullptr && game != nullptr && watchdog != nullptr);
    const HolderToken mine = MakeHolderToken(observer);
    const HolderToken gameToken = MakeHolderToken(game);
    const HolderToken watchdogToken = MakeHolderToken(watchdog);
    ASSERT_TRUE(HoldDisplayMode(game, {gameToken, watchdogToken}));

    End(game, gameToken, observer);
    EXPECT_TRUE(OthersHoldDisplayMode(observer, mine));
    End(watchdog, watchdogToken, observer);
    EXPECT_FALSE(OthersHoldDisplayMode(observer, mine));
    XCloseDisplay(observer);
}

// The server gives a closed client's ids to the next one, so a later token
// (here a later game's watchdog's) can have a dead holder's id: it must not
// make that holder live again.
TEST(ModeHolders, ADeadHoldersTokenIdOnALaterTokenCountsForNothing) {
    Display* observer = Open();
    Display* killed = Open();
    ASSERT_TRUE(observer != nullptr && killed != nullptr);
    const HolderToken game = MakeHolderToken(observer);
    const HolderToken dead = MakeHolderToken(killed);
    ASSERT_TRUE(HoldDisplayMode(killed, {dead, {}}));
    End(killed, dead, observer);

    Display* watchdog = Open();
    ASSERT_NE(watchdog, nullptr);
    const HolderToken later = MakeHolderToken(watchdog);
    ASSERT_EQ(later.window, dead.window) << "the server did not give the id again";
    EXPECT_FALSE(OthersHoldDisplayMode(observer, game));
    ASSERT_TRUE(HoldDisplayMode(observer, {game, later}));
    EXPECT_TRUE(ReleaseDisplayMode(observer, game));
    EXPECT_FALSE(RecordThere(observer)) << "the dead holder was taken for a live one";
    XCloseDisplay(watchdog);
    XCloseDisplay(observer);
}

}  // namespace
