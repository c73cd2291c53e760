// The scripted backend's one record: what the script asks for, and what the
// backend's windows, queue and context look like now. Internal to the backend.
#pragma once

#include <sys/stat.h>

#include <bitset>
#include <cstdio>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

struct ScriptedEvent {
    int frame = 0;  // taken before this frame runs
    Message message;
};

struct ScriptedDump {
    int frame = 0;
    std::string path;  // as the script gives it, for the log
    std::string file;  // where it is written: made absolute when the script was loaded
};

struct ScriptedPlatform {
    // From the script.
    std::deque<BoxAnswer> answers;
    std::set<std::string> failingSteps;
    std::deque<ScriptedEvent> events;  // in frame order
    std::vector<ScriptedDump> dumps;
    bool trace = false;
    bool keepLog = true;  // off: lines are only echoed, so a long run does not grow

    // What has happened.
    std::vector<std::string> log;
    std::FILE* echo = nullptr;
    int swaps = 0;
    std::deque<Message> queue;  // due events and posted messages
    std::bitset<256> keysDown;  // by virtual-key code, as the script's key messages leave them
    bool quitPosted = false;
    int quitCode = 0;
    std::string className;
    WindowProcedure procedure = nullptr;
    WindowHandle window = nullptr;  // the one live window, if any
    WindowHandle focus = nullptr;
    // Records whose release the script made fail: the game has let go of
    // them, so they are freed with the next script rather than leaked.
    std::vector<std::shared_ptr<void>> abandoned;
};

extern ScriptedPlatform scripted;

void LogLine(const std::string& line);
// Makes the stream the log is echoed to write each line's bytes as they are
// (on Windows, no CR before the line feed).
void WriteLinesUnchanged(std::FILE* stream);
// True when `path` names the file the log is echoed to, by whatever name;
// each system tells a file's identity its own way (log_stream_*.cpp).
bool NamesLogFile(const std::string& path);
// On POSIX: true when `file` (as stat gives it) is the one the log is echoed to.
bool IsLogFile(const struct stat& file);
// False when the script makes this step fail.
bool StepSucceeds(const char* step);
// " -> ok" or " -> fail".
const char* Outcome(bool succeeded);
// A text in double quotes, with '"' and line feeds escaped.
std::string Quoted(const char* text);
const char* MessageName(MessageKind kind);

// The size of every frame: the offscreen surface's.
inline constexpr int kScriptedFrameWidth = 800;
inline constexpr int kScriptedFrameHeight = 600;

// After each swap: counts the frame and logs it, writes the dumps the script
// asks for at that frame (they fail unless `readable`, a context current), and
// adds the frame's trace line when the script asks for traces.
void LogSwap(bool readable);

// Writes the current frame to a PNG file; false on failure.
bool WriteFramePng(const std::string& path, int width, int height);
