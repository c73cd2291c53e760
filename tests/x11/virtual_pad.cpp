// A preloaded library for the real-window tests: a game controller the test
// plays from outside. When the game starts SDL's game controllers, it attaches
// one SDL virtual pad and keeps it open; at each of SDL's joystick updates it
// carries out the next whole line a test has appended to the file named by
// PLIMSETT_PAD_SCRIPT, one line an update, so that every change reaches the
// game as an event of its own:
//   press BUTTON / release BUTTON   by SDL's names: a, b, start, dpdown, ...
//   axis AXIS VALUE                 leftx or lefty, -32768 to 32767
// The game itself is left as it is: no code of the tests is in it.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// SDL's own functions, looked up in the game: the library links nothing, so
// that whatever else inherits the preload (the sanitizers' symbolizer) loads
// no SDL.
template <class Function>
Function Sdl(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

struct Pad {
    int script = -1;
    std::string pending;  // read from the script, not yet carried out
    SDL_Joystick* joystick = nullptr;
};

Pad pad;

void CarryOut(const std::string& line) {
    char verb[16] = {};
    char name[32] = {};
    int value = 0;
    const int fields = std::sscanf(line.c_str(), "%15s %31s %d", verb, name, &value);
    const std::string command = verb;
    if (fields >= 2 && (command == "press" || command == "release")) {
        const int button = Sdl<SDL_GameControllerButton (*)(const char*)>(
            "SDL_GameControllerGetButtonFromString")(name);
        Sdl<int (*)(SDL_Joystick*, int, Uint8)>("SDL_JoystickSetVirtualButton")(
            pad.joystick, button, command == "press" ? 1 : 0);
    } else if (fields == 3 && command == "axis") {
        const int axis = Sdl<SDL_GameControllerAxis (*)(const char*)>(
            "SDL_GameControllerGetAxisFromString")(name);
        Sdl<int (*)(SDL_Joystick*, int, Sint16)>("SDL_JoystickSetVirtualAxis")(
            pad.joystick, axis, static_cast<Sint16>(value));
    } else {
        std::fprintf(stderr, "virtual_pad: cannot carry out \"%s\"\n", line.c_str());
    }
}

// Called by SDL on the game's thread, inside its joystick update.
void Update(void*) {
    char bytes[256];
    ssize_t got = 0;
    while ((got = read(pad.script, bytes, sizeof bytes)) > 0) {
        pad.pending.append(bytes, static_cast<std::size_t>(got));
    }
    const std::size_t end = pad.pending.find('\n');
    if (end == std::string::npos) {
        return;
    }
    const std::string line = pad.pending.substr(0, end);
    pad.pending.erase(0, end + 1);
    if (!line.empty()) {
        CarryOut(line);
    }
}

void Attach() {
    const char* path = std::getenv("PLIMSETT_PAD_SCRIPT");
    if (path == nullptr || pad.joystick != nullptr) {
        return;
    }
    pad.script = open(path, O_RDONLY | O_CLOEXEC);
    if (pad.script < 0) {
        std::fprintf(stderr, "virtual_pad: cannot open %s\n", path);
        return;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;  // SDL maps it as the standard pad
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    desc.Update = Update;
    const int index =
        Sdl<int (*)(const SDL_VirtualJoystickDesc*)>("SDL_JoystickAttachVirtualEx")(&desc);
    if (index >= 0) {
        // Kept open for the whole run: SDL updates only open joysticks.
        pad.joystick = Sdl<SDL_Joystick* (*)(int)>("SDL_JoystickOpen")(index);
    }
    if (pad.joystick == nullptr) {
        std::fprintf(stderr, "virtual_pad: no virtual pad\n");
    }
}

}  // namespace

extern "C" int SDL_InitSubSystem(Uint32 flags) {
    static const auto real =
        reinterpret_cast<int (*)(Uint32)>(dlsym(RTLD_NEXT, "SDL_InitSubSystem"));
    const int result = real != nullptr ? real(flags) : -1;
    if (result == 0 && (flags & SDL_INIT_GAMECONTROLLER) != 0) {
        Attach();
    }
    return result;
}
