// The headless runner's script language read into a plain record: the same
// reader for plimsett-headless and for a recording the desktop game replays,
// so that both refuse a script with the same words. The directives are
// listed in platform/scripted/scripted.h.
#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

struct ScriptEvent {
    int frame = 0;  // taken before this frame runs
    Message message;
};

struct ScriptDump {
    int frame = 0;
    int line = 0;      // the script's line, for a refusal found later
    std::string path;  // as the script gives it
};

// The game's state after `frame`, as a recording saw it (game/state_line.h's hash).
struct ScriptCheck {
    int frame = 0;
    std::uint64_t value = 0;
};

struct Script {
    std::deque<BoxAnswer> answers;  // for the Yes/No boxes, in order
    std::set<std::string> failingSteps;
    std::deque<ScriptEvent> events;  // in frame order, the closing one last
    std::vector<ScriptDump> dumps;
    std::deque<ScriptCheck> checks;  // in frame order
    bool trace = false;
    int keepLog = -1;  // -1 unsaid, else 0 or 1
};

// Frames are counted in an int; a billion is over six months at 60 a second.
inline constexpr int kMostScriptFrame = 1'000'000'000;

// Reads the whole script into `script`. False with `error` ("line N: ...")
// if a line is not understood. A script that runs out ends as a close would:
// the close is added before the frame after the latest one a line names.
bool ParseScript(const std::string& text, Script& script, std::string& error);

// A script's key message flagged as a desktop flags it: a system key other
// than F10 comes with Alt, a press of a key already down (in `keysDown`, by
// virtual-key code, which it updates) is an auto-repeat, and a release is one
// of a key that was down.
void FlagScriptKeyMessage(Message& message, std::bitset<256>& keysDown);

// The recording the desktop game replays instead of its player: set by the
// program's entry before GameMain, read by the loop above the seam.
struct Replay {
    bool on = false;
    Script script;
    std::bitset<256> keysDown;  // as the recording's key messages leave them
    int leftAt = 0;             // the frame of the first check the replay's state differed at
};

extern Replay replay;
