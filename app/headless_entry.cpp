// plimsett-headless SCRIPT: the game on the scripted backend, its log on
// standard output and nothing else there; the exit status is the game's. It
// runs in its data folder, found as the real desktop's entry finds it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/state_line.h"
#include "platform/platform.h"
#include "platform/program_entry.h"
#include "platform/scripted/scripted.h"

namespace {

// Far more than a script needs; a larger one is refused before it costs memory.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plimsett-headless SCRIPT\n");
        return 2;
    }
    // Read as the game reads its data: a FIFO, a device or a directory is
    // refused at once rather than waited on or read for ever.
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (ReadDataFileTelling(argv[1], kMaxScriptBytes, bytes, error) != FileRead::Done) {
        std::fprintf(stderr, "plimsett-headless: cannot read %s: %s\n", argv[1], error.c_str());
        return 2;
    }
    const std::string text(bytes.begin(), bytes.end());
    bytes = {};
    if (!LoadScript(text, error)) {
        std::fprintf(stderr, "plimsett-headless: %s: %s\n", argv[1], error.c_str());
        return 2;
    }
    // After the script is loaded, so that its dump paths are taken where the user gave them.
    MoveToDataFolder(ProgramTextureFiles());
    // The log is only echoed here, never read back: a long run keeps none of it.
    EchoScriptedLog(stdout);
    KeepScriptedLog(false);
    SetScriptedTraceFields(FormatStateFields);
    return GameMain(nullptr, nullptr, "", 0);
}
