// The game's share of the display's mode. SDL 2.26 gives the mode back by
// itself, to the mode it found when its video started, whenever the fullscreen
// window goes, is minimised (as on focus loss) or leaves fullscreen; with two
// games that would take the mode from under the other, and a game started
// while another had switched takes that game's mode for the display's own.
// So SDL's switches are watched where it makes them: SDL links libXrandr, and
// these definitions of XRRSetCrtcConfig and XRRSetScreenSize come first for it.
// SDL switches on its own connection with the server grabbed, first turning
// the CRTC off, then sizing the screen, then setting the mode; the first call
// is held back until the size shows where it goes, and a switch to anything
// but the game's mode is left undone while another game holds the display.
// The game's own giving back uses the record's mode, not SDL's. (An SDL that
// looked libXrandr up at run time itself would go past these; Debian's links it.)
#include "platform/x11/mode_share.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <dlfcn.h>

#include <cstdio>

#include "platform/x11/mode_holders.h"
#include "platform/x11/mode_watchdog.h"

namespace {

using SetCrtcConfigCall = Status (*)(Display*, XRRScreenResources*, RRCrtc, Time, int, int, RRMode,
                                     Rotation, RROutput*, int);
using SetScreenSizeCall = void (*)(Display*, Window, int, int, int, int);

// The game's share: SDL's connection, the game's token on it, the mode's size.
struct ModeShare {
    Display* display = nullptr;
    HolderToken token;
    int width = 0;
    int height = 0;
    bool ownCall = false;  // the game's own switch, never held back
};
ModeShare share;

// SDL's switch under way: the CRTC-off call held back, or the rest left undone.
enum class SwitchState { Idle, HeldBack, LeftUndone };
struct HeldBackCall {
    SwitchState state = SwitchState::Idle;
    XRRScreenResources* resources = nullptr;
    RRCrtc crtc = 0;
    Time time = CurrentTime;
    int x = 0;
    int y = 0;
    Rotation rotation = RR_Rotate_0;
};
HeldBackCall heldBack;

SetCrtcConfigCall RealSetCrtcConfig() {
    static const auto real =
        reinterpret_cast<SetCrtcConfigCall>(dlsym(RTLD_NEXT, "XRRSetCrtcConfig"));
    return real;
}

SetScreenSizeCall RealSetScreenSize() {
    static const auto real =
        reinterpret_cast<SetScreenSizeCall>(dlsym(RTLD_NEXT, "XRRSetScreenSize"));
    return real;
}

bool IsSdlSwitch(Display* display) {
    return share.token.window != None && display == share.display && !share.ownCall;
}

Status SendHeldBack(Display* display) {
    heldBack.state = SwitchState::Idle;
    return RealSetCrtcConfig()(display, heldBack.resources, heldBack.crtc, heldBack.time,
                               heldBack.x, heldBack.y, None, heldBack.rotation, nullptr, 0);
}

}  // namespace

extern "C" Status XRRSetCrtcConfig(Display* display, XRRScreenResources* resources, RRCrtc crtc,
                                   Time time, int x, int y, RRMode mode, Rotation rotation,
                                   RROutput* outputs, int count) {
    if (RealSetCrtcConfig() == nullptr) {
        return RRSetConfigFailed;
    }
    if (IsSdlSwitch(display)) {
        if (mode == None && heldBack.state == SwitchState::Idle) {
            heldBack = {SwitchState::HeldBack, resources, crtc, time, x, y, rotation};
            return RRSetConfigSuccess;
        }
        if (heldBack.state == SwitchState::LeftUndone) {
            heldBack.state = SwitchState::Idle;
            return RRSetConfigSuccess;  // SDL takes the switch for made
        }
        if (heldBack.state == SwitchState::HeldBack) {
            const Status status = SendHeldBack(display);
            if (status != RRSetConfigSuccess) {
                return status;
            }
        }
    }
    return RealSetCrtcConfig()(display, resources, crtc, time, x, y, mode, rotation, outputs,
                               count);
}

extern "C" void XRRSetScreenSize(Display* display, Window window, int width, int height,
                                 int widthMm, int heightMm) {
    if (RealSetScreenSize() == nullptr) {
        return;
    }
    if (IsSdlSwitch(display) && heldBack.state == SwitchState::HeldBack) {
        // SDL has the server grabbed: what the record says holds until it switches.
        const bool toGameMode = width == share.width && height == share.height;
        if (!toGameMode && OthersHoldDisplayMode(display, share.token)) {
            heldBack.state = SwitchState::LeftUndone;
            return;
        }
        SendHeldBack(display);
    }
    RealSetScreenSize()(display, window, width, height, widthMm, heightMm);
}

void HoldDisplayModeFor(Display* display, int width, int height) {
    if (share.token.window != None || display == nullptr) {
        return;
    }
    const HolderToken token = MakeHolderToken(display);
    if (token.window == None) {
        return;
    }
    if (!HoldDisplayMode(display, {token, ModeWatchdogToken()})) {
        XDestroyWindow(display, token.window);
        XSync(display, False);
        return;
    }
    share.display = display;
    share.token = token;
    share.width = width;
    share.height = height;
}

void GiveDisplayModeBack() {
    if (share.token.window == None) {
        return;
    }
    share.ownCall = true;
    if (!ReleaseDisplayMode(share.display, share.token)) {
        std::fputs("plimsett: could not set the display's own mode back\n", stderr);
    }
    XDestroyWindow(share.display, share.token.window);
    XSync(share.display, False);
    share = ModeShare{};
    heldBack = HeldBackCall{};
}
