// TakeGameCommandLine and ReplayEnd: the --record and --replay files, opened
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

// Settles, before play, whether a game is recorded, replayed or neither, and afterwards which
// status it ends with. TakeGameCommandLine passes this null-terminated table to ReadCommandLine,
// then acts on the single option and operand in the outcome. A replay file is parsed into the
// shared `replay` record, which ReplayEnd looks at again once the game is over, so the two calls
// belong on either side of the game.
const char* const kGameFileOptions[] = {"--record", "--replay", nullptr};

namespace {

// As plimsett-headless takes a script: a larger one is refused before it costs memory.
constexpr std::size_t kMaxRecordingBytes = std::size_t{16} << 20;

std::string GameUsage(const char* where, const char* after) {
    return std::string(
               "Usage: plimsett [--record FILE | --replay FILE]\n"
               "       plimsett --help | --version\n"
               "Rally a ball down a rolling tunnel against the computer: a three-dimensional\n"
               "paddle-and-ball game for one player, ") +
           where +
           ".\n"
           "\n"
           "  --record FILE  play as usual and record the game into FILE as it goes;\n"
           "                 'plimsett-headless FILE' plays it back and checks that it\n"
           "                 plays the same (status 3 where it does not)\n"
           "  --replay FILE  show a recorded game in the window at the game's pace;\n"
           "                 Escape or closing the window ends it; status 3 if it\n"
           "                 did not play as recorded\n"
           "  --help         print this help and exit\n"
           "  --version      print the version and exit\n"
           "\n"
           "Keys: the arrows push the paddle; Escape brings up the menu, where Up and\n"
           "Down move the highlight and Enter chooses." +
           after + "\n";
}

// Does what the option given asks; false, with one line on standard error,
// when the file will not do. True when no option was given.
bool TakeGameFileOption(const CommandLineOutcome& command) {
    if (command.option == nullptr) {
        return true;
    }
    const char* path = command.operand;
    std::string why;
    // Whatever is not --record is taken as --replay below, so a third name in kGameFileOptions
    // would need its own branch here.
    if (std::strcmp(command.option, "--record") == 0) {
        if (OpenRecordingFile(path, why)) {
            return true;
        }
        std::fprintf(stderr, "plimsett: cannot record to %s: %s\n", path, why.c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    // The limit is inclusive: a file of 16777216 bytes is read, one byte more is refused. An empty
    // file counts as Done and goes on to ParseScript.
    if (ReadDataFileTelling(path, kMaxRecordingBytes, bytes, why) != FileRead::Done) {
        std::fprintf(stderr, "plimsett: cannot read %s: %s\n", path, why.c_str());
        return false;
    }
    if (!ParseScript(std::string(bytes.begin(), bytes.end()), replay.script, why)) {
        std::fprintf(stderr, "plimsett: %s: %s\n", path, why.c_str());
        return false;
    }
    // Set last, so that a file refused above does not turn the replay on, though ParseScript was
    // handed the shared script itself.
    replay.on = true;
    return true;
}

}  // namespace

bool TakeGameCommandLine(int argc, const char* const* argv, const char* where, const char* after,
                         int& status) {
    const std::string usage = GameUsage(where, after);
    // The syntax holds only a pointer into `usage`, which must therefore outlive this call.
    const CommandLineOutcome command = ReadCommandLine(
        argc, argv, {"plimsett", usage.c_str(), nullptr, kGameFileOptions}, stdout, stderr);
    status = command.status;
    if (!command.run) {
        return false;
    }
    if (!TakeGameFileOption(command)) {
        // Replaces the status ReadCommandLine gave, since the arguments themselves were accepted.
        status = kRefusedArgumentsStatus;
        return false;
    }
    return true;
}

int ReplayEnd(int status) {
    // Zero means the recording was never left. With leftAt at 120, the line names frame 120 and 3
    // replaces whatever `status` held, even a failure.
    if (replay.leftAt == 0) {
        return status;
    }
    std::fprintf(stderr, "plimsett: the replay left the recording at frame %d\n", replay.leftAt);
    return kReplayLeftStatus;
}
