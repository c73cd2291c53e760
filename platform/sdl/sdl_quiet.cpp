// A quiet terminal: the libraries the game loads keep their messages to
// themselves. libasound prints its errors (eight lines on a machine with no
// sound card), libpipewire its own (two lines where no PipeWire server runs),
// libwayland its own (where the display's name is too long for a socket, or
// XDG_RUNTIME_DIR is not set), Mesa its shader cache's, and SDL its log; none
// is anything a player can act on, and the game says in its own line why it
// cannot start.
#include <SDL.h>
#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>

#include "platform/sdl/sdl_quiet.h"
#include "platform/shader_cache.h"
#include "platform/wayland/compositor.h"

namespace {

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

void DropSdlLog(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

void SilenceLibraries() {
    // The handler is the library's own global: SDL's copy of libasound, loaded
    // later by its soname, is this same one.
    snd_lib_error_set_handler(DropAlsaError);
    // libpipewire reads its log level from the environment when SDL loads it;
    // a level the player set stays theirs.
    setenv("PIPEWIRE_DEBUG", "0", 0);
    // As libasound's: SDL loads the same libwayland-client the game links.
    SilenceWaylandLog();
    KeepShaderCacheQuiet();
    SDL_LogSetOutputFunction(DropSdlLog, nullptr);
}

bool StartVideoQuietly() {
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) {
        dup2(null, STDERR_FILENO);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) {
        close(null);
    }
    return started;
}
