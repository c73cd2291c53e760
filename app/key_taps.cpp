// Key taps: the loop reads the key image once a frame, so a key pressed and
// released within one emptying of the queue would leave no trace. Each key
// changes at most once an emptying; its next change waits for the next
// emptying, and so does every key message after it, of any key, in the order
// they came: each frame sees what the player did up to some point, never a
// later key before an earlier one. Key messages behind none held back are not
// delayed. Every backend hands its key messages up as the desktop made them,
// so the rule is the same on each, the headless one included.
#include "app/key_taps.h"

#include <algorithm>
#include <cstddef>

KeyTaps keyTaps;

namespace {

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

// True when the message is kept for the next emptying.
bool HoldBack(const Message& message) {
    KeyTaps& t = keyTaps;
    if (!IsKeyMessage(message.kind)) {
        return false;
    }
    const std::uintptr_t key = message.wParam;
    const bool tracked = key < t.keysChanged.size();
    const bool secondChange = tracked && IsChange(message) && t.keysChanged.test(key);
    if (t.held.empty() && !secondChange) {
        if (tracked && IsChange(message)) {
            t.keysChanged.set(key);
        }
        return false;
    }
    t.held.push_back(message);
    // A flood of taps (a stuck or scripted key, thousands a second) would
    // otherwise build a lag of a frame for each change and a queue without
    // end: past the bound the oldest taps are dropped whole, press and release
    // together, and failing those the oldest repeats and system-key messages.
    // What stays beyond the bound then is no more than a release and a press
    // for each key of a code, which the next emptyings give back.
    while (t.held.size() > kMaxHeldKeyMessages &&
           (DropOldestTap(t.held) || DropOldestImageless(t.held))) {
    }
    return true;
}

}  // namespace

void ReturnHeldKeyMessages() {
    KeyTaps& t = keyTaps;
    // Whatever is still to be given back (an emptying cut short) came after them.
    t.returned.insert(t.returned.begin(), t.held.begin(), t.held.end());
    t.held.clear();
    t.keysChanged.reset();
}

bool TakeMessageForFrame(Message& message) {
    KeyTaps& t = keyTaps;
    Message next;
    for (;;) {
        if (!t.returned.empty()) {
            next = t.returned.front();
            t.returned.pop_front();
        } else if (!TakeMessage(next)) {
            return false;
        }
        if (!HoldBack(next)) {
            message = next;
            return true;
        }
    }
}
