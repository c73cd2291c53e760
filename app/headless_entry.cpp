// plimsett-headless SCRIPT: the game on the scripted backend, its log on
// standard output and nothing else there; the exit status is the game's. It
// runs in its data folder, found as the real desktop's entry finds it.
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
    "Usage: plimsett-headless SCRIPT\n"
    "       plimsett-headless --help | --version\n"
    "Play Plimsett from a script, without a display: the answers to its boxes,\n"
    "its keys and the desktop's requests come from SCRIPT, and every call the\n"
    "game makes of the desktop is written to standard output, one line each.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "The script's directives are listed in plimsett-headless(6).\n";
// Far more than a script needs; a larger one is refused before it costs memory.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

}  // namespace

int main(int argc, char** argv) {
    const CommandLineOutcome command =
        ReadCommandLine(argc, argv, {"plimsett-headless", kUsage, "SCRIPT"}, stdout, stderr);
    if (!command.run) {
        return command.status;
    }
    const char* script = command.operand;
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
    EchoScriptedLog(stdout);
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
    return GameMain(nullptr, nullptr, "", 0);
}
