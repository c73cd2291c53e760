// plimsett-headless SCRIPT: the game on the scripted backend, its log on
// standard output and nothing else there; the exit status is the game's. It
// runs in its data folder, found as the real desktop's entry finds it.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/state_line.h"
#include "platform/program_entry.h"
#include "platform/scripted/scripted.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plimsett-headless SCRIPT\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::fprintf(stderr, "plimsett-headless: cannot read %s\n", argv[1]);
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    if (!LoadScript(text.str(), error)) {
        std::fprintf(stderr, "plimsett-headless: %s: %s\n", argv[1], error.c_str());
        return 2;
    }
    // After the script is loaded, so that its dump paths are taken where the user gave them.
    MoveToDataFolder();
    // The log is only echoed here, never read back: a long run keeps none of it.
    EchoScriptedLog(stdout);
    KeepScriptedLog(false);
    SetScriptedTraceFields(FormatStateFields);
    return GameMain(nullptr, nullptr, "", 0);
}
