// Which video driver the game starts SDL with on a Wayland session, and what
// a native Wayland start needs besides. Debian 12's SDL 2.26 crashes inside
// its Wayland driver on some key and keyboard sequences that no game can
// prevent (mended in SDL 2.30.1), so a Wayland session keeps X11 through
// Xwayland unless the player asks for Wayland (SDL_VIDEODRIVER=wayland), the
// SDL in use is new enough, or there is no X11 display at all. SDL's Wayland
// start also crashes on a compositor without a seat; that is looked for
// first, with libwayland itself (platform/wayland).
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/recording_file.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_native_handles.h"
#include "platform/sdl/sdl_quiet.h"
#include "platform/sdl/sdl_wayland.h"
#include "platform/wayland/compositor.h"
#include "platform/x11/lost_display.h"

// A lost compositor ends the game as a lost X server does.
static_assert(kCompositorLostStatus == kDisplayLostStatus);

namespace {

bool native = false;  // SDL runs its Wayland driver

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

bool SdlMendsWayland() {
    SDL_version linked{};
    SDL_GetVersion(&linked);
    return SDL_VERSIONNUM(linked.major, linked.minor, linked.patch) >= SDL_VERSIONNUM(2, 30, 1);
}

// Overrides SDL_VIDEODRIVER as well, for a fallback from a Wayland the player asked for.
void UseDriver(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
}

// SDL's Wayland start tried once, quietly, as the desktop check tries its own.
bool WaylandStarts() {
    UseDriver("wayland");
    const bool started = StartVideoQuietly();
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);  // started again with the window class
    }
    return started;
}

}  // namespace

VideoStart ChooseVideoDriver() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool askedWayland = asked != nullptr && std::strcmp(asked, "wayland") == 0;
    if (Named("SDL_VIDEODRIVER") && !askedWayland) {
        return VideoStart::Other;  // the player's own choice stands
    }
    const bool x11 = Named("DISPLAY");
    if (!askedWayland && (!Named("WAYLAND_DISPLAY") || (x11 && !SdlMendsWayland()))) {
        if (x11) {
            UseDriver("x11");  // SDL 2.30 and later would take Wayland first
        }
        return VideoStart::Other;
    }
    const Compositor compositor = LookAtCompositor();
    if (compositor == Compositor::WithSeat && WaylandStarts()) {
        native = true;
        // Nothing of the game's then opens an X connection (a box, a watchdog),
        // which on some desktops would start an Xwayland for it alone.
        unsetenv("DISPLAY");
        return VideoStart::Wayland;
    }
    if (x11) {
        UseDriver("x11");
        return VideoStart::Other;
    }
    return compositor == Compositor::NoSeat ? VideoStart::NoSeat : VideoStart::NoDesktop;
}

bool WaylandNative() {
    return native;
}

void EndIfCompositorLost() {
    SDL_Window* sdlWindow = sdlBackend.window.sdlWindow;
    if (!native || sdlWindow == nullptr) {
        return;
    }
    if (!CompositorLost(WaylandDisplayOf(sdlWindow))) {
        return;  // a quit asked for: the window closes as usual
    }
    EndGameForLostCompositor();
}

void EndGameForLostCompositor() {
    // A recording keeps what it has: it plays back to here.
    FlushRecordingBeforeExit("the connection to the Wayland compositor was lost");
    EndForLostCompositor();
}
