// The game's entry on the real desktop: the command line answered, the
// libraries silenced, the working directory made a data folder, the
// display-mode watchdog and the check for a desktop, SDL, the sound device and
// the game controllers set up before GameMain runs, and SDL shut down when it
// returns, which also gives the display back its desktop mode.
// With --record or --replay, the file is opened or read first of all, where
// the player started the game. Nothing in the program calls exit().
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/platform.h"
#include "platform/program_entry.h"
#include "platform/recording_file.h"
#include "platform/script_text.h"
#include "platform/sdl/sdl_controllers.h"
#include "platform/sdl/sdl_desktop.h"
#include "platform/sdl/sdl_lost_display.h"
#include "platform/sdl/sdl_quiet.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_watchdog.h"
#include "platform/sdl/sdl_wayland.h"

namespace {

// What plimsett(6)'s synopsis says, and the options.
constexpr const char* kUsage =
    "Usage: plimsett [--record FILE | --replay FILE]\n"
    "       plimsett --help | --version\n"
    "Rally a ball down a rolling tunnel against the computer: a three-dimensional\n"
    "paddle-and-ball game for one player, on an X11 or Wayland desktop.\n"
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
    "Down move the highlight and Enter chooses. See plimsett(6).\n";

constexpr const char* kFileOptions[] = {"--record", "--replay", nullptr};
// As plimsett-headless ends a playback that leaves its recording.
constexpr int kReplayLeftStatus = 3;
// As plimsett-headless takes a script: a larger one is refused before it costs memory.
constexpr std::size_t kMaxRecordingBytes = std::size_t{16} << 20;

// Opens the file to record into, or reads the recording to replay, as the
// option asks; false, with the reason on standard error, when it cannot.
bool TakeFileOption(const CommandLineOutcome& command) {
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

}  // namespace

int main(int argc, char** argv) {
    // Answered before anything else: no watchdog, no display, no box.
    const CommandLineOutcome command =
        ReadCommandLine(argc, argv, {"plimsett", kUsage, nullptr, kFileOptions}, stdout, stderr);
    if (!command.run) {
        return command.status;
    }
    // Before the data folder becomes the working one: the file is where the player named it.
    if (!TakeFileOption(command)) {
        return kRefusedArgumentsStatus;
    }
    SilenceLibraries();
    MoveToDataFolder(ProgramTextureFiles());
    SDL_SetMainReady();
    const VideoStart video = ChooseVideoDriver();
    if (video == VideoStart::NoSeat || video == VideoStart::NoDesktop) {
        const bool seat = video == VideoStart::NoSeat;
        std::fprintf(stderr, "%s\n", seat ? kNoSeatText : kNoDesktopText);
        SDL_Quit();
        return seat ? kNoSeatStatus : kNoDesktopStatus;
    }
    // Before anything makes a thread or an X connection; Wayland switches no mode.
    if (video != VideoStart::Wayland) {
        StartModeWatchdog();
    }
    CatchQuittingSignals();  // before SDL's, and before the first box
    CatchLostDisplay();      // the start-up question's box has an X connection of its own
    if (!FindGraphicalDesktop()) {
        std::fprintf(stderr, "%s\n", kNoDesktopText);
        SDL_Quit();
        return kNoDesktopStatus;
    }
    // Opened once, before anything plays, so that no play waits on the device.
    OpenSoundDevice(ProgramWaveFiles());
    StartControllers();
    int status = GameMain(nullptr, nullptr, "", 0);
    SDL_Quit();
    if (replay.leftAt != 0) {
        std::fprintf(stderr, "plimsett: the replay left the recording at frame %d\n",
                     replay.leftAt);
        status = kReplayLeftStatus;
    }
    return status;
}
