// The sdl queue tests' shared keys, key events, key image and dummy video.
#include "tests/sdl/sdl_key_events.h"

#include <cstdlib>

#include "app/key_taps.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// Each row ties the name a test writes to the virtual key that messages carry and to the scancode
// and keycode that SDL events carry, so one table serves lookups in both directions.
constexpr KeyName kKeys[] = {
    {"Up", kKeyUp, SDL_SCANCODE_UP, SDLK_UP},
    {"Down", kKeyDown, SDL_SCANCODE_DOWN, SDLK_DOWN},
    {"Left", kKeyLeft, SDL_SCANCODE_LEFT, SDLK_LEFT},
    {"Right", kKeyRight, SDL_SCANCODE_RIGHT, SDLK_RIGHT},
    {"Enter", kKeyEnter, SDL_SCANCODE_RETURN, SDLK_RETURN},
    {"Escape", kKeyEscape, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
    {"F4", kKeyF4, SDL_SCANCODE_F4, SDLK_F4},
    {"F10", kKeyF10, SDL_SCANCODE_F10, SDLK_F10},
};

}  // namespace

// An unknown name fails the test and gives null, so callers check before use. The pointer is into
// the static table and stays valid.
const KeyName* KeyNamed(const std::string& name) {
    for (const KeyName& key : kKeys) {
        if (name == key.name) {
            return &key;
        }
    }
    ADD_FAILURE() << "no key " << name;
    return nullptr;
}

std::string KeyNameOf(std::uintptr_t virtualKey) {
    for (const KeyName& key : kKeys) {
        if (key.virtualKey == virtualKey) {
            return key.name;
        }
    }
    return std::to_string(virtualKey);
}

// The first character picks the event: '-' a release, '~' an auto-repeated press, and otherwise a
// fresh press. "~Left" thus becomes SDL_KEYDOWN with repeat 1. The text must not be empty, or
// substr throws.
void PushKeyEvent(const std::string& written, Uint16 modifiers) {
    const KeyName* key = KeyNamed(written.substr(1));
    if (key == nullptr) {
        return;
    }
    SDL_Event event{};
    event.type = written[0] == '-' ? SDL_KEYUP : SDL_KEYDOWN;
    event.key.type = event.type;
    event.key.state = written[0] == '-' ? SDL_RELEASED : SDL_PRESSED;
    event.key.repeat = written[0] == '~' ? 1 : 0;
    event.key.keysym.scancode = key->scancode;
    event.key.keysym.sym = key->keycode;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Opens a frame before draining the queue, as the frame's limits on messages depend on it.
// Messages of other kinds are taken off the queue too, but dropped.
std::vector<Message> TakeFrameKeyMessages() {
    StartFrame();
    ReturnHeldKeyMessages();
    std::vector<Message> taken;
    Message message;
    while (TakeMessageForFrame(message)) {
        if (message.kind == MessageKind::KeyDown || message.kind == MessageKind::KeyUp) {
            taken.push_back(message);
        }
    }
    return taken;
}

// Starts no frame and keeps messages of every kind, in queue order.
std::vector<Message> TakeQueuedMessages() {
    std::vector<Message> taken;
    Message message;
    while (TakeMessage(message)) {
        taken.push_back(message);
    }
    return taken;
}

// Anything but KeyDown counts as a release, so only key messages belong here. Codes beyond the
// bitset are ignored, since test and set would throw on them.
void KeyImage::Take(const Message& message) {
    if (message.wParam >= down.size()) {
        return;
    }
    const bool press = message.kind == MessageKind::KeyDown;
    const bool repeat = press && (message.lParam & kKeyWasDownFlag) != 0;
    if (repeat) {
        EXPECT_TRUE(down.test(message.wParam))
            << "an auto-repeat of a key that is up: " << KeyNameOf(message.wParam);
    } else {
        // A fresh press must find the key up and a release must find it down, so the old state and
        // the new one have to differ.
        EXPECT_NE(down.test(message.wParam), press)
            << (press ? "a press of a key that is down: " : "a release of a key that is up: ")
            << KeyNameOf(message.wParam);
    }
    down.set(message.wParam, press);
}

// The order follows the names given, not the order of pressing; a key that is down but not listed
// is left out.
std::string KeyImage::Written(const std::vector<std::string>& names,
                              const std::string& separator) const {
    std::string written;
    for (const std::string& name : names) {
        const KeyName* key = KeyNamed(name);
        if (key != nullptr && down.test(key->virtualKey)) {
            written += (written.empty() ? "" : separator) + name;
        }
    }
    return written;
}

void DummyVideoTest::SetUp() {
    // SDL reads this variable while starting video, so it has to be set before SDL_Init.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    sdlBackend.window.sdlWindow = SDL_CreateWindow("keys", 0, 0, 80, 60, SDL_WINDOW_HIDDEN);
    ASSERT_NE(sdlBackend.window.sdlWindow, nullptr) << SDL_GetError();
}

// Runs even when SetUp failed, hence the null check. The window goes before the reset that forgets
// its handle, and the shared state is cleared so that no key carries over into the next test.
void DummyVideoTest::TearDown() {
    if (sdlBackend.window.sdlWindow != nullptr) {
        SDL_DestroyWindow(sdlBackend.window.sdlWindow);
    }
    sdlBackend = SdlBackend{};
    keyTaps = KeyTaps{};
    SDL_Quit();
}
