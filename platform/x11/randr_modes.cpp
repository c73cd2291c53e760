// The display's screen and CRTC settings through libXrandr: read once before
// the game's first mode switch, and set back after the game is gone if they
// differ.
#include "platform/x11/randr_modes.h"

#include <algorithm>
#include <memory>

namespace {

struct ResourcesFree {
    void operator()(XRRScreenResources* resources) const { XRRFreeScreenResources(resources); }
};
struct CrtcInfoFree {
    void operator()(XRRCrtcInfo* info) const { XRRFreeCrtcInfo(info); }
};
using Resources = std::unique_ptr<XRRScreenResources, ResourcesFree>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, CrtcInfoFree>;

Resources CurrentResources(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
        return nullptr;
    }
    // The current configuration, without asking the server to probe its outputs.
    return Resources(XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display)));
}

bool SameCrtc(const CrtcSetting& setting, const XRRCrtcInfo& info) {
    return info.mode == setting.mode && info.x == setting.x && info.y == setting.y &&
           info.rotation == setting.rotation &&
           std::equal(info.outputs, info.outputs + info.noutput, setting.outputs.begin(),
                      setting.outputs.end());
}

// The root's size as the server has it now: Xlib's DisplayWidth is the size
// when the connection opened, and a connection kept open (SDL's) outlives
// mode switches.
void RootSize(Display* display, int& width, int& height) {
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned int rootWidth = 0;
    unsigned int rootHeight = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &rootWidth, &rootHeight,
                 &border, &depth);
    width = static_cast<int>(rootWidth);
    height = static_cast<int>(rootHeight);
}

void SetScreenSize(Display* display, int width, int height, const ScreenSetting& setting) {
    XRRSetScreenSize(display, DefaultRootWindow(display), width, height, setting.widthMm,
                     setting.heightMm);
}

}  // namespace

bool RememberScreenSetting(Display* display, ScreenSetting& setting) {
    setting = ScreenSetting{};
    const Resources resources = CurrentResources(display);
    if (resources == nullptr) {
        return false;
    }
    const int screen = DefaultScreen(display);
    RootSize(display, setting.width, setting.height);
    // At the density the connection was opened with (Xlib holds no later one).
    setting.widthMm =
        DisplayWidthMM(display, screen) * setting.width / DisplayWidth(display, screen);
    setting.heightMm =
        DisplayHeightMM(display, screen) * setting.height / DisplayHeight(display, screen);
    for (int i = 0; i < resources->ncrtc; ++i) {
        const CrtcInfo info(XRRGetCrtcInfo(display, resources.get(), resources->crtcs[i]));
        if (info == nullptr) {
            return false;
        }
        CrtcSetting crtc;
        crtc.crtc = resources->crtcs[i];
        crtc.x = info->x;
        crtc.y = info->y;
        crtc.mode = info->mode;
        crtc.rotation = info->rotation;
        crtc.outputs.assign(info->outputs, info->outputs + info->noutput);
        setting.crtcs.push_back(std::move(crtc));
    }
    return true;
}

bool RestoreScreenSetting(Display* display, const ScreenSetting& setting) {
    const Resources resources = CurrentResources(display);
    if (resources == nullptr) {
        return false;
    }
    // A CRTC may only be as large as the screen, so the screen first grows to
    // hold both the game's CRTCs and the remembered ones, and takes its own
    // size once they are back.
    int width = 0;
    int height = 0;
    RootSize(display, width, height);
    const int grownWidth = std::max(width, setting.width);
    const int grownHeight = std::max(height, setting.height);
    if (grownWidth != width || grownHeight != height) {
        SetScreenSize(display, grownWidth, grownHeight, setting);
    }
    bool restored = true;
    for (const CrtcSetting& crtc : setting.crtcs) {
        const CrtcInfo info(XRRGetCrtcInfo(display, resources.get(), crtc.crtc));
        if (info != nullptr && SameCrtc(crtc, *info)) {
            continue;
        }
        std::vector<RROutput> outputs = crtc.outputs;  // Xlib takes them as non-const
        const Status status = XRRSetCrtcConfig(display, resources.get(), crtc.crtc, CurrentTime,
                                               crtc.x, crtc.y, crtc.mode, crtc.rotation,
                                               outputs.data(), static_cast<int>(outputs.size()));
        restored = restored && status == RRSetConfigSuccess;
    }
    if (grownWidth != setting.width || grownHeight != setting.height) {
        SetScreenSize(display, setting.width, setting.height, setting);
    }
    XSync(display, False);
    return restored;
}
