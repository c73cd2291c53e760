// The scripted backend's script reader and log, with the lines each swap
// adds: the frame, the dumps and the trace the script asks for.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>

#include "platform/scripted/scripted.h"
#include "platform/scripted/scripted_backend.h"

ScriptedPlatform scripted;

namespace {

// Set by KeepScriptedLog, for every script loaded after it.
bool keepLogByDefault = true;

std::string (*traceFields)() = nullptr;  // set by the program

// Decimal, leading zeros and all (010 is ten), or 0x-hex; no sign, and
// nothing past `most`, so that a number too large is refused, never clamped.
enum class Number { Read, NotANumber, OutOfRange };

Number ParseNumber(const std::string& word, std::uint64_t most, std::uint64_t& value) {
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const std::uint64_t base = hex ? 16 : 10;
    std::size_t at = hex ? 2 : 0;
    if (at == word.size()) {
        return Number::NotANumber;
    }
    bool over = false;
    value = 0;
    for (; at < word.size(); ++at) {
        const char c = word[at];
        std::uint64_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint64_t>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint64_t>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint64_t>(c - 'A' + 10);
        } else {
            return Number::NotANumber;
        }
        // Checked before it is made: value * base + digit never wraps.
        over = over || digit > most || value > (most - digit) / base;
        if (!over) {
            value = value * base + digit;
        }
    }
    return over ? Number::OutOfRange : Number::Read;
}

// The next word as a number from `least` to `most`; else false, with `error`
// saying what `what` takes.
bool ReadNumber(std::istringstream& words, const std::string& what, std::uint64_t least,
                std::uint64_t most, std::uint64_t& value, std::string& error) {
    std::string word;
    const Number read = words >> word ? ParseNumber(word, most, value) : Number::NotANumber;
    if (read == Number::Read && value >= least) {
        return true;
    }
    const std::string range = std::to_string(least) + " to " + std::to_string(most);
    error = read == Number::NotANumber
                ? what + " takes a number from " + range + " (decimal or 0x-hex)"
                : what + ": " + word + " is out of range (" + range + ")";
    return false;
}

const char* const kSteps[] = {
    "register-class",      "display-mode",     "create-window",  "get-dc",
    "choose-pixel-format", "set-pixel-format", "create-context", "make-current",
    "detach-context",      "delete-context",   "release-dc",     "destroy-window",
};

bool KnownStep(const std::string& step) {
    for (const char* known : kSteps) {
        if (step == known) {
            return true;
        }
    }
    return false;
}

// A message's word parameter, as wide as the desktop's.
// Frames are counted in an int; a billion is over six months at 60 a second.
constexpr std::uint64_t kMostFrame = 1'000'000'000;
// A message's word parameter, as wide as the desktop's.
constexpr std::uint64_t kMostWord = std::numeric_limits<std::uintptr_t>::max();
// A size's sides each fill one 16-bit half of the parameter.
constexpr std::uint64_t kMostSide = 0xFFFF;

// Reads the message part of an "at N ..." line.
bool ParseEvent(std::istringstream& words, const std::string& what, Message& message,
                std::string& error) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (what == "key-down" || what == "key-up" || what == "sys-key-down" || what == "sys-key-up") {
        if (!ReadNumber(words, what, 0, kMostWord, a, error)) {
            return false;
        }
        message.kind = what == "key-down"       ? MessageKind::KeyDown
                       : what == "key-up"       ? MessageKind::KeyUp
                       : what == "sys-key-down" ? MessageKind::SysKeyDown
                                                : MessageKind::SysKeyUp;
        message.wParam = static_cast<std::uintptr_t>(a);
        return true;
    }
    if (what == "sys-command") {
        if (!ReadNumber(words, what, 0, kMostWord, a, error)) {
            return false;
        }
        message.kind = MessageKind::SysCommand;
        message.wParam = static_cast<std::uintptr_t>(a);
        return true;
    }
    if (what == "minimize" || what == "restore" || what == "deactivate" || what == "activate") {
        // Activation with the minimised flag in the high word, as a desktop sends it;
        // deactivate is the focus going to another window without minimising.
        message.kind = MessageKind::Activate;
        message.wParam = what == "minimize"     ? PackWords(0, 1)
                         : what == "deactivate" ? PackWords(0, 0)
                                                : PackWords(1, 0);
        return true;
    }
    if (what == "close") {
        message.kind = MessageKind::Close;
        return true;
    }
    if (what == "size") {
        if (!ReadNumber(words, what, 0, kMostSide, a, error) ||
            !ReadNumber(words, what, 0, kMostSide, b, error)) {
            return false;
        }
        message.kind = MessageKind::Size;
        message.lParam = static_cast<std::intptr_t>(
            PackWords(static_cast<std::uintptr_t>(a), static_cast<std::uintptr_t>(b)));
        return true;
    }
    error = "not a message: " + what;
    return false;
}

bool ParseLine(const std::string& line, std::string& error) {
    std::istringstream words(line);
    std::string directive;
    if (!(words >> directive)) {
        return true;  // blank
    }
    std::string word;
    if (directive == "answer") {
        if (!(words >> word) || (word != "yes" && word != "no")) {
            error = "answer takes yes or no";
            return false;
        }
        scripted.answers.push_back(word == "yes" ? BoxAnswer::Yes : BoxAnswer::No);
    } else if (directive == "fail") {
        if (!(words >> word) || !KnownStep(word)) {
            error = "fail takes a step name";
            return false;
        }
        scripted.failingSteps.insert(word);
    } else if (directive == "trace") {
        scripted.trace = true;
    } else if (directive == "keep-log") {
        if (!(words >> word) || (word != "on" && word != "off")) {
            error = "keep-log takes on or off";
            return false;
        }
        scripted.keepLog = word == "on";
    } else if (directive == "at") {
        std::uint64_t frame = 0;
        if (!ReadNumber(words, "at", 1, kMostFrame, frame, error)) {
            return false;
        }
        std::string action;
        words >> action;
        if (action == "dump") {
            std::string path;
            std::getline(words >> std::ws, path);
            if (path.empty()) {
                error = "dump takes a path";
                return false;
            }
            // A picture written there would overwrite the log (/dev/stdout, or
            // the file it was redirected to, by any name).
            if (NamesLogFile(path)) {
                error = "dump: " + path + " is the log's own file";
                return false;
            }
            // Taken where the script was loaded: the headless entry then moves to
            // its data folder.
            std::error_code pathError;
            const std::filesystem::path where = std::filesystem::absolute(path, pathError);
            scripted.dumps.push_back(
                {static_cast<int>(frame), path, pathError ? path : where.string()});
            return true;
        }
        ScriptedEvent event;
        event.frame = static_cast<int>(frame);
        if (!ParseEvent(words, action, event.message, error)) {
            return false;
        }
        scripted.events.push_back(event);
    } else {
        error = "unknown directive: " + directive;
        return false;
    }
    if (words >> word) {
        error = "unexpected: " + word;
        return false;
    }
    return true;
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
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A CRLF line ends as an LF one: the CR is no part of a dump's path.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        line = line.substr(0, line.find('#'));
        if (!ParseLine(line, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    // Messages for the same frame keep the order the script gives them.
    std::stable_sort(
        scripted.events.begin(), scripted.events.end(),
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    // A script that runs out ends the run as a close would, before the frame
    // after its last step, so that none can make the game run for ever.
    int lastStep = scripted.events.empty() ? 0 : scripted.events.back().frame;
    for (const ScriptedDump& dump : scripted.dumps) {
        lastStep = std::max(lastStep, dump.frame);
    }
    ScriptedEvent end;
    end.frame = lastStep + 1;
    end.message.kind = MessageKind::Close;
    scripted.events.push_back(end);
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
    if (scripted.trace) {
        LogLine("state frame=" + std::to_string(frame) +
                (traceFields != nullptr ? traceFields() : std::string()));
    }
}

void SetScriptedTraceFields(std::string (*fields)()) {
    traceFields = fields;
}
