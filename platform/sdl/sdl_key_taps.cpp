// Key taps on the SDL backend: the loop reads the key image once a frame, so a
// key pressed and released within one emptying of the queue would leave no
// trace. Each key changes at most once an emptying; its next change waits for
// the next emptying, and so does every key message after it, of any key, in
// the order they came: each frame sees what the player did up to some point,
// never a later key before an earlier one. Key messages behind none held back
// are not delayed.
#include <algorithm>
#include <cstddef>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_key_bits.h"
#include "platform/sdl/sdl_key_taps.h"

namespace {

bool IsKeyMessage(MessageKind kind) {
    return kind == MessageKind::KeyDown || kind == MessageKind::KeyUp ||
           kind == MessageKind::SysKeyDown || kind == MessageKind::SysKeyUp;
}

bool IsRelease(const Message& message) {
    return (message.lParam & kKeyReleasedFlag) != 0;
}

bool IsRepeat(const Message& message) {
    return !IsRelease(message) && (message.lParam & kKeyWasDownFlag) != 0;
}

// A press that is no auto-repeat, or a release.
bool IsChange(const Message& message) {
    return !IsRepeat(message);
}

bool IsPlain(const Message& message) {
    return message.kind == MessageKind::KeyDown || message.kind == MessageKind::KeyUp;
}

// Drops the oldest press held back together with its release and the
// auto-repeats between them: the tap is lost whole, and no key is left down.
// Only the plain key messages set the window's key image, so the pair is
// looked for among them.
bool DropOldestTap(std::deque<Message>& held) {
    for (std::size_t press = 0; press < held.size(); ++press) {
        const Message& pressed = held[press];
        if (!IsPlain(pressed) || !IsChange(pressed) || IsRelease(pressed)) {
            continue;
        }
        std::size_t release = press + 1;
        while (release < held.size() && (held[release].wParam != pressed.wParam ||
                                         !IsPlain(held[release]) || !IsChange(held[release]))) {
            ++release;
        }
        if (release == held.size() || !IsRelease(held[release])) {
            continue;  // no release, or a second press of the key (another key with its code)
        }
        const std::uintptr_t key = pressed.wParam;
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(release));
        const auto first = held.begin() + static_cast<std::ptrdiff_t>(press);
        const auto last = held.begin() + static_cast<std::ptrdiff_t>(release);
        held.erase(
            std::remove_if(first, last,
                           [key](const Message& m) { return m.wParam == key && IsPlain(m); }),
            last);
        return true;
    }
    return false;
}

// Drops the oldest auto-repeat or system-key message held back: neither
// changes the window's key image.
bool DropOldestImageless(std::deque<Message>& held) {
    const auto found = std::find_if(held.begin(), held.end(),
                                    [](const Message& m) { return IsRepeat(m) || !IsPlain(m); });
    if (found == held.end()) {
        return false;
    }
    held.erase(found);
    return true;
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
    if (!IsKeyMessage(message.kind)) {
        return false;
    }
    const std::uintptr_t key = message.wParam;
    const bool tracked = key < b.keysChanged.size();
    const bool secondChange = tracked && IsChange(message) && b.keysChanged.test(key);
    if (b.heldKeyMessages.empty() && !secondChange) {
        if (tracked && IsChange(message)) {
            b.keysChanged.set(key);
        }
        return false;
    }
    b.heldKeyMessages.push_back(message);
    // A flood of taps (a stuck or scripted key, thousands a second) would
    // otherwise build a lag of a frame for each change and a queue without
    // end: past the bound the oldest taps are dropped whole, press and release
    // together, and failing those the oldest repeats and system-key messages.
    // What stays beyond the bound then is no more than a release and a press
    // for each key of a code, which the next emptyings give back.
    while (b.heldKeyMessages.size() > kMaxHeldKeyMessages &&
           (DropOldestTap(b.heldKeyMessages) || DropOldestImageless(b.heldKeyMessages))) {
    }
    return true;
}
