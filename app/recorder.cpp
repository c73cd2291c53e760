// The recorder: each seam message and box answer becomes a line of the
// script language, and the state's hash a check line, handed to the
// recording's file, which writes it off the frame's path.
#include "app/recorder.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/state_line.h"
#include "platform/command_line.h"
#include "platform/recording_file.h"

namespace {

// A check a second at the game's pace: a playback that goes astray is caught
// within a second of play of where it did.
constexpr int kCheckPeriod = 60;

struct Recorder {
    bool on = false;    // a recording file was open when the game started
    int lastFrame = 0;  // the last frame shown
    std::uint64_t lastHash = 0;
    bool lastChecked = true;  // the last frame shown has its check line
};

Recorder recorder;

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string CheckLine(int frame, std::uint64_t hash) {
    char text[64];
    std::snprintf(text, sizeof text, "check %d 0x%016llx\n", frame,
                  static_cast<unsigned long long>(hash));
    return text;
}

// The message in the script's words; empty for one the script has none for.
std::string Describe(const Message& message) {
    switch (message.kind) {
        case MessageKind::KeyDown:
            return "key-down " + Hex(message.wParam);
        case MessageKind::KeyUp:
            return "key-up " + Hex(message.wParam);
        case MessageKind::SysKeyDown:
            return "sys-key-down " + Hex(message.wParam);
        case MessageKind::SysKeyUp:
            return "sys-key-up " + Hex(message.wParam);
        case MessageKind::SysCommand:
            return "sys-command " + Hex(message.wParam);
        case MessageKind::Close:
            return "close";
        case MessageKind::Activate: {
            // The game reads the minimised flag alone; the active word is kept where it can be.
            const ParamWords words = UnpackWords(message.wParam);
            return words.high != 0 ? "minimize" : words.low != 0 ? "activate" : "deactivate";
        }
        case MessageKind::Size: {
            const ParamWords size = UnpackWords(static_cast<std::uintptr_t>(message.lParam));
            return "size " + std::to_string(size.low) + " " + std::to_string(size.high);
        }
        case MessageKind::Quit:  // the end, written by EndRecording
        case MessageKind::Char:  // made again from its key by the playback's translation
            break;
    }
    return {};
}

}  // namespace

void StartRecording() {
    recorder = Recorder{};
    recorder.on = RecordingFileOpen();
    if (!recorder.on) {
        return;
    }
    AppendToRecording(std::string("# ") + ProgramVersion() + ", recorded on " + PlatformName() +
                      "\n# Play it back with: plimsett-headless FILE, or watch it with: "
                      "plimsett --replay FILE\n");
}

void RecordBoxAnswer(BoxAnswer answer) {
    if (!recorder.on) {
        return;
    }
    AppendToRecording(answer == BoxAnswer::No ? "answer no\n" : "answer yes\n");
}

void RecordMessage(const Message& message, int frame) {
    if (!recorder.on) {
        return;
    }
    const std::string words = Describe(message);
    if (!words.empty()) {
        AppendToRecording("at " + std::to_string(frame) + " " + words + "\n");
    }
}

void RecordFrameShown(int frame) {
    Recorder& r = recorder;
    if (!r.on) {
        return;
    }
    r.lastFrame = frame;
    r.lastHash = StateHash();
    r.lastChecked = frame % kCheckPeriod == 0;
    // Written at once: a game killed outright leaves a file that ends within a second of it.
    if (r.lastChecked) {
        AppendToRecording(CheckLine(frame, r.lastHash), true);
    }
    // A game ended under it (a lost display) still ends its file at this frame:
    // its check, and the close that keeps a playback from the frames after it.
    SetRecordingEnd((r.lastChecked ? std::string() : CheckLine(frame, r.lastHash)) + "at " +
                    std::to_string(frame + 1) + " close\n");
}

void EndRecording(int status) {
    const Recorder& r = recorder;
    if (!r.on) {
        return;
    }
    std::string end;
    if (!r.lastChecked) {
        end = CheckLine(r.lastFrame, r.lastHash);
    }
    end += "# the end: the game ended after frame " + std::to_string(r.lastFrame) +
           " with status " + std::to_string(status) + "\n";
    AppendToRecording(end);
    CloseRecordingFile();
}
