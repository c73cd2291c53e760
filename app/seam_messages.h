// What the loop takes from the seam, in one place: each message as the
// platform's queue gives it, recorded when the game is recorded, or, when a
// recording is replayed, the recording's messages instead of the player's;
// the frames counted; and the Yes/No boxes, answered from a replay
// (seam_messages.cpp).
#pragma once

#include "platform/platform.h"

// The frames shown so far in this run; the messages taken now come before frame `shown + 1`.
struct SeamFrames {
    int shown = 0;
};

extern SeamFrames seamFrames;

// Takes the next message from the queue, as TakeMessage does; the tap rule
// (key_taps.h) takes every message through it, so what is recorded is what
// the desktop sent, before any rule. Replaying, the
// player's keys and the desktop's focus changes are left out: only a size
// change reaches the window, Escape or a close ends the replay, and the
// recording's messages for this frame come after the desktop's.
bool TakeSeamMessage(Message& message);
// After each swap: counts the frame and records its state; replaying, compares
// it with the recording's check of that frame (Replay's leftAt).
void CountFrameShown();
// A Yes/No box, as ShowMessageBox shows it, answered from the recording when
// one is replayed (the default, Yes, once its answers run out).
BoxAnswer AskYesNo(const char* text, const char* caption, BoxIcon icon);
