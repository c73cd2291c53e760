// Recording a game as the seam hands it up: the box answers, every message
// with the frame it was taken before, a check of the state every 60 frames
// and at the end, written as a script plimsett-headless plays back
// (recorder.cpp). Each call does nothing unless a recording file is open.
#pragma once

#include "platform/platform.h"

// The header: program, version and platform, as comment lines.
void StartRecording();
void RecordBoxAnswer(BoxAnswer answer);
// A message taken from the queue before frame `frame` (frame 1 is the first).
void RecordMessage(const Message& message, int frame);
// After frame `frame`'s swap, before the keyboard rules: the state the check compares.
void RecordFrameShown(int frame);
// The last frame's check, unless it has one, the end, and the file closed.
void EndRecording(int status);
