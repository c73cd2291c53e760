// The pad-to-key mapping every desktop backend shares: inputs to keys, the
// stick's band, what counts with the focus, and the keyboard and pads merged.
#include "platform/controller_keys.h"

namespace {

// Indexed by ControllerInput, so the entries must keep that enum's order. Inputs may share a key:
// kEast and kStart both give kControllerEscape.
constexpr ControllerKey kKeyOfInput[kControllerInputCount] = {
    kControllerUp,    kControllerDown,   kControllerLeft,   kControllerRight,
    kControllerUp,    kControllerDown,   kControllerLeft,   kControllerRight,
    kControllerEnter, kControllerEscape, kControllerEscape,
};

// Gives -1 for a key no pad can hold; test for it before using the result as a shift count.
int ControllerKeyOf(std::uintptr_t virtualKey) {
    for (unsigned key = 0; key < kControllerKeyCount; ++key) {
        if (kControllerVirtualKeys[key] == virtualKey) {
            return static_cast<int>(key);
        }
    }
    return -1;
}

}  // namespace

// Between the two thresholds the answer depends on `before`: position 10000 gives 0 from rest but
// stays 1 after 1, until it falls to 8192 or less. A full push the other way flips the sign at
// once.
int StickDirection(int before, int position) {
    if (position <= -kStickPush || (before < 0 && position < -kStickRest)) {
        return -1;
    }
    if (position >= kStickPush || (before > 0 && position > kStickRest)) {
        return 1;
    }
    return 0;
}

InputSet AfterStickMove(InputSet held, StickAxis axis, int position) {
    const ControllerInput negative = axis == StickAxis::X ? kStickLeft : kStickUp;
    const ControllerInput positive = axis == StickAxis::X ? kStickRight : kStickDown;
    const InputSet both = InputBit(negative) | InputBit(positive);
    // The held bits are the only memory of the last direction, so the hysteresis needs no state of
    // its own.
    const int before = (held & InputBit(negative)) != 0   ? -1
                       : (held & InputBit(positive)) != 0 ? 1
                                                          : 0;
    const int now = StickDirection(before, position);
    // Clearing both bits first leaves at most one direction per axis; the other axis and the
    // buttons stay as they were.
    InputSet after = held & static_cast<InputSet>(~both);
    if (now < 0) {
        after |= InputBit(negative);
    } else if (now > 0) {
        after |= InputBit(positive);
    }
    return after;
}

void ChangePadInputs(PadInputs& pad, InputSet held, bool focused) {
    const InputSet pressed = held & static_cast<InputSet>(~pad.held);
    const InputSet released = pad.held & static_cast<InputSet>(~held);
    pad.held = held;
    // An input already held when the focus arrives is not newly pressed, so it stays uncounted
    // until let go and pressed again. Losing the focus alone removes nothing here.
    pad.counted = (pad.counted & static_cast<InputSet>(~released)) | (focused ? pressed : 0);
}

KeySet KeysOfInputs(InputSet counted) {
    KeySet keys = 0;
    for (unsigned input = 0; input < kControllerInputCount; ++input) {
        if ((counted & (1u << input)) != 0) {
            // With D-pad up and stick up both counted, releasing one leaves the key's bit set.
            keys |= static_cast<KeySet>(1u << kKeyOfInput[input]);
        }
    }
    return keys;
}

bool KeyboardKeyPasses(KeySet& keyboardHeld, KeySet padKeys, MessageKind kind,
                       std::uintptr_t virtualKey) {
    const int key = ControllerKeyOf(virtualKey);
    // System keys leave the key image alone, so they pass as they are.
    if (key < 0 || (kind != MessageKind::KeyDown && kind != MessageKind::KeyUp)) {
        return true;
    }
    const KeySet bit = static_cast<KeySet>(1u << key);
    // Recorded even when the message is then held back, so `keyboardHeld` stays true to the
    // keyboard.
    if (kind == MessageKind::KeyDown) {
        keyboardHeld |= bit;
    } else {
        keyboardHeld &= static_cast<KeySet>(~bit);
    }
    return (padKeys & bit) == 0;
}

std::vector<KeyChange> KeyChanges(KeySet before, KeySet after) {
    std::vector<KeyChange> changes;
    for (unsigned key = 0; key < kControllerKeyCount; ++key) {
        const bool was = (before & (1u << key)) != 0;
        const bool is = (after & (1u << key)) != 0;
        // Equal sets give an empty list; otherwise changes come in ControllerKey order.
        if (was != is) {
            changes.push_back({static_cast<ControllerKey>(key), is});
        }
    }
    return changes;
}
