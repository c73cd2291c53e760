// Which box the game shows on which desktop. On X11, SDL's own X11 box, which
// answers Enter and Escape as the game says; zenity, which SDL would fall back
// to where that box cannot be shown, is never started there, so a machine with
// zenity and one without show the same boxes, and where no X11 box can be
// shown the box goes to the terminal either way. On Wayland, zenity is the
// desktop's own box, used where it is installed and a Wayland display
// answers; otherwise SDL's X11 box, which natively finds no DISPLAY (the game
// drops it there), so the box goes to the terminal.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_box_route.h"
#include "platform/wayland/compositor.h"

namespace {

// The driver SDL's video runs on, or the one it will start with.
bool PlaysOnWayland() {
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetCurrentVideoDriver()
                                                          : SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return driver != nullptr && std::strncmp(driver, "wayland", 7) == 0;
}

// Whether zenity is on PATH, as execvp would look for it.
bool ZenityInstalled() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/bin:/usr/bin";
    for (;;) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        const std::string candidate =
            (folder.empty() ? std::string(".") : std::string(folder)) + "/zenity";
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

BoxRoute ChooseBoxRoute() {
    if (PlaysOnWayland() && WaylandDisplayAnswers() && ZenityInstalled()) {
        return BoxRoute::Zenity;
    }
    return BoxRoute::X11;
}

bool BoxDisplayLost(BoxRoute route) {
    return route == BoxRoute::Zenity && !WaylandDisplayAnswers();
}
