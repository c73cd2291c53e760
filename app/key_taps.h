// Key taps: key messages held back to a later frame, so that every change of
// a key reaches a frame, whatever the backend (key_taps.cpp).
#pragma once

#include <bitset>
#include <cstddef>
#include <deque>

#include "platform/platform.h"

// The most key messages held back at once: 16 taps, which the next emptyings
// give back within about half a second when they are all of one key.
inline constexpr std::size_t kMaxHeldKeyMessages = 32;

// A key changes at most once in one emptying of the queue (from one
// StartFrame to the next). Its second change, and every key message after
// it, wait in `held` for the next emptying, in order.
struct KeyTaps {
    std::bitset<256> keysChanged;  // by virtual-key code, in this emptying
    std::deque<Message> held;      // for the next emptying
    std::deque<Message> returned;  // held over from the last one: taken before the queue
};

extern KeyTaps keyTaps;

// Called by the loop as each emptying begins: the key messages held back come first again.
void ReturnHeldKeyMessages();
// The next message of this emptying into `message`: those given back first,
// then the queue's. A key message that is a key's second change in this
// emptying, or follows one held back, is kept for the next emptying instead.
// False once the queue is empty.
bool TakeMessageForFrame(Message& message);
