// Key taps on the SDL backend: key messages held back to a later frame, so
// that every change of a key reaches a frame (sdl_key_taps.cpp).
#pragma once

#include "platform/platform.h"

// Called by StartFrame: the key messages held back come first again.
void ReturnHeldKeyMessages();
// True when a message just taken from the queue is a key's second change in
// this emptying, or follows one: it is then kept for the next emptying.
bool HoldBackKeyMessage(const Message& message);
