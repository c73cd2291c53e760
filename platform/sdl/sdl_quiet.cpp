// A quiet terminal: the libraries the game loads keep their messages to
// themselves. libasound prints its errors (eight lines on a machine with no
// sound card) and SDL its log; neither is anything a player can act on.
#include <SDL.h>
#include <alsa/asoundlib.h>

#include "platform/sdl/sdl_quiet.h"

namespace {

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

void DropSdlLog(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

void SilenceLibraries() {
    // The handler is the library's own global: SDL's copy of libasound, loaded
    // later by its soname, is this same one.
    snd_lib_error_set_handler(DropAlsaError);
    SDL_LogSetOutputFunction(DropSdlLog, nullptr);
}
