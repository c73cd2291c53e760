// Key taps on the SDL backend: the loop reads the key image once a frame, so a
// key pressed and released within one emptying of the queue would leave no
// trace. Each key changes at most once an emptying; its next change and every
// later message of that key wait for the next emptying, in their order. Other
// keys, held keys and auto-repeat are not delayed.
#include <algorithm>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_key_bits.h"
#include "platform/sdl/sdl_key_taps.h"

namespace {

bool IsKeyMessage(MessageKind kind) {
    return kind == MessageKind::KeyDown || kind == MessageKind::KeyUp ||
           kind == MessageKind::SysKeyDown || kind == MessageKind::SysKeyUp;
}

}  // namespace

void ReturnHeldKeyMessages() {
    SdlBackend& b = sdlBackend;
    // Everything still queued came after them.
    b.messages.insert(b.messages.begin(), b.heldKeyMessages.begin(), b.heldKeyMessages.end());
    b.heldKeyMessages.clear();
    b.keysChanged.reset();
}

bool HoldBackKeyMessage(const Message& message) {
    SdlBackend& b = sdlBackend;
    if (!IsKeyMessage(message.kind) || message.wParam >= b.keysChanged.size()) {
        return false;
    }
    const std::uintptr_t key = message.wParam;
    const bool keyWaiting = std::any_of(b.heldKeyMessages.begin(), b.heldKeyMessages.end(),
                                        [key](const Message& held) { return held.wParam == key; });
    // A release, or a press that is no auto-repeat.
    const bool change =
        (message.lParam & kKeyReleasedFlag) != 0 || (message.lParam & kKeyWasDownFlag) == 0;
    if (keyWaiting || (change && b.keysChanged.test(key))) {
        b.heldKeyMessages.push_back(message);
        return true;
    }
    if (change) {
        b.keysChanged.set(key);
    }
    return false;
}
