// Key taps on the SDL backend: key messages held back to a later frame, so
// that every change of a key reaches a frame (sdl_key_taps.cpp).
#pragma once

#include <cstddef>

#include "platform/platform.h"

// The most key messages held back at once: 16 taps, which the next emptyings
// give back within about half a second when they are all of one key.
inline constexpr std::size_t kMaxHeldKeyMessages = 32;

// Called by StartFrame: the key messages held back come first again.
void ReturnHeldKeyMessages();
// True when a message just taken from the queue is a key's second change in
// this emptying, or follows a key message held back: it is then kept for the
// next emptying, behind those.
bool HoldBackKeyMessage(const Message& message);
