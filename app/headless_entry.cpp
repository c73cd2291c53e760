// plimsett-headless SCRIPT: the game on the scripted backend, its log on
// standard output and nothing else there; the exit status is the game's, or 3
// when a recording's check differs. With --time, no log: one line of the
// playback's pace instead. It runs in its data folder, found as the real
// desktop's entry finds it.
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/state_line.h"
#include "platform/command_line.h"
#include "platform/platform.h"
#include "platform/program_entry.h"
#include "platform/scripted/scripted.h"
#include "platform/shader_cache.h"

namespace {

// What plimsett-headless(6)'s synopsis says, and the options.
constexpr const char* kUsage =
    "Usage: plimsett-headless [--time] SCRIPT\n"
    "       plimsett-headless --help | --version\n"
    "Play Plimsett from a script, without a display: the answers to its boxes,\n"
    "its keys and the desktop's requests come from SCRIPT, and every call the\n"
    "game makes of the desktop is written to standard output, one line each.\n"
    "A recording made by 'plimsett --record' is such a script: its check lines\n"
    "are compared with the game as it plays, and the first that differs ends\n"
    "the run with status 3.\n"
    "\n"
    "  --time     play as fast as possible, print no log, and at the end print\n"
    "             one line: frames, seconds, frames per second\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "The script's directives are listed in plimsett-headless(6).\n";
// Far more than a script needs; a larger one is refused before it costs memory.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

constexpr const char* kFileOptions[] = {"--time", nullptr};

}  // namespace

int main(int argc, char** argv) {
    const CommandLineOutcome command = ReadCommandLine(
        argc, argv, {"plimsett-headless", kUsage, "SCRIPT", kFileOptions}, stdout, stderr);
    if (!command.run) {
        return command.status;
    }
    const char* script = command.operand;
    const bool timed = command.option != nullptr;
    // Read as the game reads its data: a FIFO, a device or a directory is
    // refused at once rather than waited on or read for ever.
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (ReadDataFileTelling(script, kMaxScriptBytes, bytes, error) != FileRead::Done) {
        std::fprintf(stderr, "plimsett-headless: cannot read %s: %s\n", script, error.c_str());
        return kRefusedArgumentsStatus;
    }
    const std::string text(bytes.begin(), bytes.end());
    bytes = {};
    // Before the script is loaded, which refuses a dump to the log's own file.
    // A timed run prints no log: the line it would print each call is no part of the game.
    EchoScriptedLog(timed ? nullptr : stdout);
    if (!LoadScript(text, error)) {
        std::fprintf(stderr, "plimsett-headless: %s: %s\n", script, error.c_str());
        return kRefusedArgumentsStatus;
    }
    // The log alone on standard output, and nothing from Mesa on standard error.
    KeepShaderCacheQuiet();
    // After the script is loaded, so that its dump paths are taken where the user gave them.
    MoveToDataFolder(ProgramTextureFiles());
    // The log is only echoed here, never read back: a long run keeps none of it.
    KeepScriptedLog(false);
    SetScriptedTraceFields(FormatStateFields);
    SetScriptedStateHash(StateHash);
    const auto start = std::chrono::steady_clock::now();
    const int status = GameMain(nullptr, nullptr, "", 0);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (const int frame = ScriptedPlaybackLeftAt(); frame != 0) {
        std::fprintf(stderr, "plimsett-headless: the playback left the recording at frame %d\n",
                     frame);
        return kScriptedLeftStatus;
    }
    if (timed) {
        const int frames = ScriptedFrameCount();
        std::printf("%d frames, %.3f seconds, %.1f frames per second\n", frames, seconds.count(),
                    seconds.count() > 0 ? frames / seconds.count() : 0.0);
    }
    // A log that could not be written (a full disk) is a failed run, not a played one.
    errno = 0;  // the log's lines were flushed as they went: no reason is left to give
    const int written = FinishOutput("plimsett-headless", stdout, stderr);
    return status != 0 ? status : written;
}
