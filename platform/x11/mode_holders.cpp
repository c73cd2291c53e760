// The record on the root window by which games on one display share its mode:
// the mode to give back, the holders' tokens, and the liveness of each token.
#include "platform/x11/mode_holders.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/random.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "platform/x11/randr_modes.h"

namespace {

// The record is two properties on the root window, while the token name goes on each token's own
// window. Games sharing a display find each other by these names and field layouts alone, so
// changing either cuts them off from a game built with the old ones.
constexpr const char* kDesktopModeName = "_PLIMSETT_DESKTOP_MODE";  // the mode to give back
constexpr const char* kHoldersName = "_PLIMSETT_MODE_HOLDERS";      // two tokens a holder
constexpr const char* kTokenName = "_PLIMSETT_MODE_HOLDER";         // on a token: its number
constexpr std::size_t kHolderFields = 4;    // each token's window and number
constexpr long kPropertyLength = 1L << 16;  // in 32-bit units, far past any record

Atom Intern(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// A 32-bit property, as Xlib gives it: one long per item. Empty when absent.
std::vector<long> ReadProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, property, 0, kPropertyLength, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        actualType == type && format == 32 && data != nullptr) {
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    // Xlib can hand back a buffer even when the type or format did not match, so it is freed apart
    // from the check above.
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

// Format 32 means an array of long to Xlib, also where long is 64 bits wide; an int array here
// would be misread.
void WriteProperty(Display* display, Atom property, Atom type, const std::vector<long>& values) {
    XChangeProperty(display, DefaultRootWindow(display), property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

// Flattens the setting: five screen fields ending in the CRTC count, then for each CRTC six fields
// ending in its output count, followed by the output ids. Two CRTCs with one and two outputs take
// 5 + 7 + 8 = 20 longs. Decode reads the same order, so the two change together.
std::vector<long> Encode(const ScreenSetting& setting) {
    std::vector<long> values{setting.width, setting.height, setting.widthMm, setting.heightMm,
                             static_cast<long>(setting.crtcs.size())};
    for (const CrtcSetting& crtc : setting.crtcs) {
        values.insert(values.end(),
                      {static_cast<long>(crtc.crtc), crtc.x, crtc.y, static_cast<long>(crtc.mode),
                       crtc.rotation, static_cast<long>(crtc.outputs.size())});
        for (const RROutput output : crtc.outputs) {
            values.push_back(static_cast<long>(output));
        }
    }
    return values;
}

// False for a record cut short or not made by Encode.
bool Decode(const std::vector<long>& values, ScreenSetting& setting) {
    // Filled while reading, so a false return can leave part of a record in it.
    setting = ScreenSetting{};
    constexpr std::size_t kScreenFields = 5;
    constexpr std::size_t kCrtcFields = 6;
    if (values.size() < kScreenFields) {
        return false;
    }
    setting.width = static_cast<int>(values[0]);
    setting.height = static_cast<int>(values[1]);
    setting.widthMm = static_cast<int>(values[2]);
    setting.heightMm = static_cast<int>(values[3]);
    std::size_t at = kScreenFields;
    for (long i = 0; i < values[4]; ++i) {
        // `at` never passes the size, so this unsigned subtraction cannot wrap.
        if (values.size() - at < kCrtcFields) {
            return false;
        }
        CrtcSetting crtc;
        crtc.crtc = static_cast<RRCrtc>(values[at]);
        crtc.x = static_cast<int>(values[at + 1]);
        crtc.y = static_cast<int>(values[at + 2]);
        crtc.mode = static_cast<RRMode>(values[at + 3]);
        crtc.rotation = static_cast<Rotation>(values[at + 4]);
        const auto outputs = static_cast<std::size_t>(values[at + 5]);
        at += kCrtcFields;
        // A negative count has become a huge size_t and fails here, before the iterators are
        // formed.
        if (values.size() - at < outputs) {
            return false;
        }
        crtc.outputs.assign(values.begin() + static_cast<long>(at),
                            values.begin() + static_cast<long>(at + outputs));
        at += outputs;
        setting.crtcs.push_back(std::move(crtc));
    }
    // Left-over values also refuse the record: one CRTC with one output ends at 5 + 6 + 1 = 12, so
    // 13 values give false.
    return at == values.size();
}

// What one look at the record sees: the holders, and which tokens are live.
struct Record {
    std::vector<ModeHolder> holders;
    std::vector<Window> rootChildren;
};

Record ReadRecord(Display* display) {
    Record record;
    const std::vector<long> fields = ReadProperty(display, DefaultRootWindow(display),
                                                  Intern(display, kHoldersName), XA_INTEGER);
    // Whole holders only: ten fields give two holders and the last two fields are ignored.
    for (std::size_t i = 0; i + kHolderFields <= fields.size(); i += kHolderFields) {
        ModeHolder holder;
        holder.game = {static_cast<unsigned long>(fields[i]),
                       static_cast<unsigned long>(fields[i + 1])};
        holder.watchdog = {static_cast<unsigned long>(fields[i + 2]),
                           static_cast<unsigned long>(fields[i + 3])};
        record.holders.push_back(holder);
    }
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // If the query fails the list stays empty, and then no token counts as live.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0 &&
        children != nullptr) {
        record.rootChildren.assign(children, children + count);
        XFree(children);
    }
    return record;
}

// Field order must match ReadRecord. A holder without a watchdog writes zeros for it, which read
// back as a token that is never live.
void WriteHolders(Display* display, const std::vector<ModeHolder>& holders) {
    std::vector<long> fields;
    for (const ModeHolder& holder : holders) {
        for (const HolderToken& token : {holder.game, holder.watchdog}) {
            fields.push_back(static_cast<long>(token.window));
            fields.push_back(static_cast<long>(token.number));
        }
    }
    WriteProperty(display, Intern(display, kHoldersName), XA_INTEGER, fields);
}

// A token is one of root's children that carries the token's number.
bool IsLive(Display* display, const Record& record, const HolderToken& token) {
    // The list is searched first because asking for a property of a window that is gone raises an
    // X error, which by default ends the process.
    if (token.window == None || std::find(record.rootChildren.begin(), record.rootChildren.end(),
                                          token.window) == record.rootChildren.end()) {
        return false;
    }
    // A later window that was given the same id has no such property, or another number, and so
    // fails.
    const std::vector<long> number =
        ReadProperty(display, token.window, Intern(display, kTokenName), XA_INTEGER);
    return number.size() == 1 && static_cast<unsigned long>(number[0]) == token.number;
}

bool IsLive(Display* display, const Record& record, const ModeHolder& holder) {
    return IsLive(display, record, holder.game) || IsLive(display, record, holder.watchdog);
}

bool Same(const HolderToken& a, const HolderToken& b) {
    // Two empty tokens are not the same; otherwise an empty one would name every holder that has
    // no watchdog.
    return a.window != None && a.window == b.window && a.number == b.number;
}

bool Names(const ModeHolder& holder, const HolderToken& token) {
    return Same(holder.game, token) || Same(holder.watchdog, token);
}

// 31 bits that a later token is unlikely to share (a property's 32-bit
// items come back sign-extended: the top bit stays clear): random where the
// kernel gives them, else the clock's.
unsigned long NewNumber() {
    unsigned int number = 0;
    if (getrandom(&number, sizeof number, GRND_NONBLOCK) != sizeof number) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        number = static_cast<unsigned int>(now.tv_nsec) ^ static_cast<unsigned int>(now.tv_sec);
    }
    // With the top bit set, 0x80000001 would come back as a negative long and never equal the
    // stored number; masked, it is 1.
    return number & 0x7FFFFFFFU;
}

}  // namespace

HolderToken MakeHolderToken(Display* display) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // never a window manager's business
    HolderToken token;
    token.window = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, InputOnly,
                                 CopyFromParent, CWOverrideRedirect, &attributes);
    if (token.window == None) {
        return {};
    }
    token.number = NewNumber();
    const long number = static_cast<long>(token.number);
    XChangeProperty(display, token.window, Intern(display, kTokenName), XA_INTEGER, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&number), 1);
    // Once this returns the server has the window and its number, so a record naming the token
    // finds it live even when read on another connection.
    XSync(display, False);
    return token;
}

bool HoldDisplayMode(Display* display, const ModeHolder& holder) {
    // Reading, checking and writing must be one step to other clients, or two games starting
    // together could both find no holder.
    XGrabServer(display);
    const Atom desktopMode = Intern(display, kDesktopModeName);
    const Record record = ReadRecord(display);
    std::vector<ModeHolder> live;
    for (const ModeHolder& other : record.holders) {
        if (IsLive(display, record, other)) {
            live.push_back(other);
        }
    }
    bool held = true;
    ScreenSetting own;
    // Say the first game finds 1920x1080 and stores it, then switches to 640x480. A second game
    // sees a live holder and leaves the stored mode alone. If both die without releasing, a third
    // finds no live holder but a readable record, and 1920x1080 still stands.
    if (live.empty() &&
        !Decode(ReadProperty(display, DefaultRootWindow(display), desktopMode, XA_INTEGER), own)) {
        held = RememberScreenSetting(display, own);
        if (held) {
            WriteProperty(display, desktopMode, XA_INTEGER, Encode(own));
        }
    }
    // Writing the list also drops dead holders; if the mode could not be remembered, the old list
    // stays as it was.
    if (held) {
        live.push_back(holder);
        WriteHolders(display, live);
    }
    XUngrabServer(display);
    // Sends the ungrab now; left in Xlib's buffer, it would keep every other client waiting.
    XSync(display, False);
    return held;
}

// Takes no grab of its own: server grabs do not nest, so ungrabbing here would end the one
// XRRSetScreenSize relies on.
bool OthersHoldDisplayMode(Display* display, const HolderToken& mine) {
    const Record record = ReadRecord(display);
    return std::any_of(record.holders.begin(), record.holders.end(), [&](const ModeHolder& other) {
        return !Names(other, mine) && IsLive(display, record, other);
    });
}

bool ReleaseDisplayMode(Display* display, const HolderToken& mine) {
    XGrabServer(display);
    const Atom desktopMode = Intern(display, kDesktopModeName);
    const Record record = ReadRecord(display);
    bool found = false;
    std::vector<ModeHolder> live;
    for (const ModeHolder& holder : record.holders) {
        // Tested before liveness, since the caller's token still exists at this point. A token no
        // longer in the record changes nothing, and the result is true.
        if (Names(holder, mine)) {
            found = true;
        } else if (IsLive(display, record, holder)) {
            live.push_back(holder);
        }
    }
    bool restored = true;
    if (found && live.empty()) {
        ScreenSetting own;
        if (Decode(ReadProperty(display, DefaultRootWindow(display), desktopMode, XA_INTEGER),
                   own)) {
            // Set back under the grab, so a game starting now cannot remember the switched mode as
            // the display's own.
            restored = RestoreScreenSetting(display, own);
        }
        // Both go together, whether or not the restore worked. A mode left behind would look like
        // that of a holder that died, and the next game would keep it even if the desktop's mode
        // had changed since.
        XDeleteProperty(display, DefaultRootWindow(display), desktopMode);
        XDeleteProperty(display, DefaultRootWindow(display), Intern(display, kHoldersName));
    } else if (found) {
        // Others still hold the display, so its mode stays and the last to release sets it back.
        WriteHolders(display, live);
    }
    XUngrabServer(display);
    XSync(display, False);
    return restored;
}
