// The display's modes as XRandR holds them, remembered before the first game
// switches them and set back by the last to give them back (mode_holders.h).
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <vector>

// One CRTC's configuration: the mode it shows, where, how turned, on which outputs.
struct CrtcSetting {
    RRCrtc crtc = 0;
    int x = 0;
    int y = 0;
    RRMode mode = 0;
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
};

// The default screen: its size (a mode switch through SDL changes it too) and
// every CRTC.
struct ScreenSetting {
    int width = 0;
    int height = 0;
    int widthMm = 0;
    int heightMm = 0;
    std::vector<CrtcSetting> crtcs;
};

// False when the display has no XRandR.
bool RememberScreenSetting(Display* display, ScreenSetting& setting);
// Sets back the screen size and every CRTC that no longer shows what was
// remembered; false when one could not be set.
bool RestoreScreenSetting(Display* display, const ScreenSetting& setting);
