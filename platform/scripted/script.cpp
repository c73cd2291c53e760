// The scripted backend's script reader and log, with the lines each swap
// adds: the frame, the dumps and the trace the script asks for.

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/script_text.h"
#include "platform/scripted/scripted.h"
#include "platform/scripted/scripted_backend.h"

ScriptedPlatform scripted;

namespace {

// Set by KeepScriptedLog, for every script loaded after it.
bool keepLogByDefault = true;

std::string (*traceFields)() = nullptr;  // set by the program
std::uint64_t (*stateHash)() = nullptr;  // set by the program

std::string Hex64(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

// After the frame's swap: its checks against the game's state now. The first
// that differs ends the run at once, before another message is taken.
void CompareChecks(int frame) {
    while (scripted.leftAt == 0 && !scripted.checks.empty() &&
           scripted.checks.front().frame == frame) {
        const ScriptCheck check = scripted.checks.front();
        scripted.checks.pop_front();
        const std::uint64_t now = stateHash != nullptr ? stateHash() : 0;
        const bool same = now == check.value;
        LogLine("check frame=" + std::to_string(frame) + " " + Hex64(now) + Outcome(same));
        if (!same) {
            scripted.leftAt = frame;
            scripted.events.clear();
            scripted.queue.clear();
            scripted.quitPosted = true;
            scripted.quitCode = kScriptedLeftStatus;
        }
    }
}

}  // namespace

void ResetScriptedRun() {
    // Where the log goes, and whether it is kept, outlast the script; a
    // script's own keep-log line then decides for that script alone.
    std::FILE* echo = scripted.echo;
    scripted = ScriptedPlatform{};
    scripted.echo = echo;
    scripted.keepLog = keepLogByDefault;
}

bool LoadScript(const std::string& text, std::string& error) {
    ResetScriptedRun();
    Script script;
    if (!ParseScript(text, script, error)) {
        return false;
    }
    for (const ScriptDump& dump : script.dumps) {
        // A picture written there would overwrite the log (/dev/stdout, or
        // the file it was redirected to, by any name).
        if (NamesLogFile(dump.path)) {
            error = "line " + std::to_string(dump.line) + ": dump: " + dump.path +
                    " is the log's own file";
            return false;
        }
        // Taken where the script was loaded: the headless entry then moves to
        // its data folder.
        std::error_code pathError;
        const std::filesystem::path where = std::filesystem::absolute(dump.path, pathError);
        scripted.dumps.push_back({dump.frame, dump.path, pathError ? dump.path : where.string()});
    }
    scripted.answers = std::move(script.answers);
    scripted.failingSteps = std::move(script.failingSteps);
    scripted.events = std::move(script.events);
    scripted.checks = std::move(script.checks);
    scripted.trace = script.trace;
    if (script.keepLog >= 0) {
        scripted.keepLog = script.keepLog == 1;
    }
    return true;
}

const std::vector<std::string>& ScriptedLog() {
    return scripted.log;
}

void EchoScriptedLog(std::FILE* stream) {
    if (stream != nullptr) {
        WriteLinesUnchanged(stream);
    }
    scripted.echo = stream;
}

int ScriptedFrameCount() {
    return scripted.swaps;
}

void KeepScriptedLog(bool keep) {
    keepLogByDefault = keep;
    scripted.keepLog = keep;
}

void LogLine(const std::string& line) {
    if (scripted.keepLog) {
        scripted.log.push_back(line);
    }
    if (scripted.echo != nullptr) {
        std::fputs(line.c_str(), scripted.echo);
        std::fputc('\n', scripted.echo);
        std::fflush(scripted.echo);
    }
}

bool StepSucceeds(const char* step) {
    return scripted.failingSteps.count(step) == 0;
}

const char* Outcome(bool succeeded) {
    return succeeded ? " -> ok" : " -> fail";
}

std::string Quoted(const char* text) {
    std::string quoted = "\"";
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        if (*c == '"') {
            quoted += "\\\"";
        } else if (*c == '\n') {
            quoted += "\\n";
        } else {
            quoted += *c;
        }
    }
    return quoted + "\"";
}

void LogSwap(bool readable) {
    const int frame = ++scripted.swaps;
    LogLine("swap frame=" + std::to_string(frame));
    for (const ScriptedDump& dump : scripted.dumps) {
        if (dump.frame == frame) {
            const bool ok =
                readable && WriteFramePng(dump.file, kScriptedFrameWidth, kScriptedFrameHeight);
            LogLine("dump frame=" + std::to_string(frame) + " " + Quoted(dump.path.c_str()) +
                    Outcome(ok));
        }
    }
    CompareChecks(frame);
    if (scripted.trace) {
        LogLine("state frame=" + std::to_string(frame) +
                (traceFields != nullptr ? traceFields() : std::string()));
    }
}

void SetScriptedTraceFields(std::string (*fields)()) {
    traceFields = fields;
}

void SetScriptedStateHash(std::uint64_t (*hash)()) {
    stateHash = hash;
}

int ScriptedPlaybackLeftAt() {
    if (scripted.leftAt != 0) {
        return scripted.leftAt;
    }
    // A check past the run's last frame: the game ended before the recording did.
    return scripted.checks.empty() ? 0 : scripted.checks.front().frame;
}
