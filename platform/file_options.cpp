// TakeGameFileOption and ReplayEnd: the --record and --replay files, opened
// or read before any window, and the replay's end.
#include "platform/file_options.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/recording_file.h"
#include "platform/script_text.h"

const char* const kGameFileOptions[] = {"--record", "--replay", nullptr};

namespace {

// As plimsett-headless takes a script: a larger one is refused before it costs memory.
constexpr std::size_t kMaxRecordingBytes = std::size_t{16} << 20;

}  // namespace

bool TakeGameFileOption(const CommandLineOutcome& command) {
    if (command.option == nullptr) {
        return true;
    }
    const char* path = command.operand;
    std::string why;
    if (std::strcmp(command.option, "--record") == 0) {
        if (OpenRecordingFile(path, why)) {
            return true;
        }
        std::fprintf(stderr, "plimsett: cannot record to %s: %s\n", path, why.c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (ReadDataFileTelling(path, kMaxRecordingBytes, bytes, why) != FileRead::Done) {
        std::fprintf(stderr, "plimsett: cannot read %s: %s\n", path, why.c_str());
        return false;
    }
    if (!ParseScript(std::string(bytes.begin(), bytes.end()), replay.script, why)) {
        std::fprintf(stderr, "plimsett: %s: %s\n", path, why.c_str());
        return false;
    }
    replay.on = true;
    return true;
}

int ReplayEnd(int status) {
    if (replay.leftAt == 0) {
        return status;
    }
    std::fprintf(stderr, "plimsett: the replay left the recording at frame %d\n", replay.leftAt);
    return kReplayLeftStatus;
}
