// What the game asks of a desktop: the message queue, one window with its
// OpenGL context, display modes, the cursor, modal boxes, wave sounds and the
// reading of data files. Backends implement it and are chosen at link time:
// platform/sdl (the real desktop), platform/win32 (Windows) and
// platform/scripted (tests and headless runs); the file reading
// (platform/files.cpp) is the same for all.
// The program's entry is in platform/program_entry.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Handles are opaque records that each backend defines for itself; a null
// pointer means "none".
struct PlatformWindow;
struct DeviceContext;
struct RenderingContext;
using WindowHandle = PlatformWindow*;

// ---- Messages ---------------------------------------------------------------

enum class MessageKind : std::uint32_t {
    Quit,        // posted by PostQuit; never dispatched
    Activate,    // wParam high word nonzero while the window is minimised
    SysCommand,  // wParam is a SysCommand value
    Close,       // the user or window manager asks the window to close
    KeyDown,     // wParam is a virtual-key code; key repeat sends further KeyDowns
    KeyUp,
    SysKeyDown,  // a key together with Alt, or F10
    SysKeyUp,
    Char,  // made by TranslateKeyMessage from a KeyDown; wParam is the character
    Size,  // lParam low word: drawing-area width, high word: height
};

// The values a SysCommand message carries in wParam.
enum SysCommand : std::uintptr_t {
    kSysCommandClose = 0xF060,
    kSysCommandScreenSave = 0xF140,
    kSysCommandMonitorPower = 0xF170,
};

// Virtual-key codes: the key numbers that messages carry and keyDown is indexed by.
// Letters and digits use their upper-case ASCII codes ('A' is 0x41, '0' is 0x30).
enum VirtualKey : std::uintptr_t {
    kKeyBackspace = 0x08,
    kKeyTab = 0x09,
    kKeyEnter = 0x0D,
    kKeyShift = 0x10,
    kKeyControl = 0x11,
    kKeyAlt = 0x12,
    kKeyPause = 0x13,
    kKeyCapsLock = 0x14,
    kKeyEscape = 0x1B,
    kKeySpace = 0x20,
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyPrintScreen = 0x2C,
    kKeyInsert = 0x2D,
    kKeyDelete = 0x2E,
    kKeyDigit0 = 0x30,
    kKeyLetterA = 0x41,
    kKeyLeftMeta = 0x5B,
    kKeyRightMeta = 0x5C,
    kKeyMenu = 0x5D,
    kKeyNumpad0 = 0x60,
    kKeyNumpadMultiply = 0x6A,
    kKeyNumpadAdd = 0x6B,
    kKeyNumpadSubtract = 0x6D,
    kKeyNumpadDecimal = 0x6E,
    kKeyNumpadDivide = 0x6F,
    kKeyF1 = 0x70,  // F1 to F24 follow one another
    kKeyF4 = 0x73,
    kKeyF10 = 0x79,
    kKeyNumLock = 0x90,
    kKeyScrollLock = 0x91,
    kKeySemicolon = 0xBA,
    kKeyEquals = 0xBB,
    kKeyComma = 0xBC,
    kKeyMinus = 0xBD,
    kKeyPeriod = 0xBE,
    kKeySlash = 0xBF,
    kKeyBackquote = 0xC0,
    kKeyLeftBracket = 0xDB,
    kKeyBackslash = 0xDC,
    kKeyRightBracket = 0xDD,
    kKeyApostrophe = 0xDE,
};

// Two 16-bit words in one message parameter, the low word first, as the
// activation (active state, minimised flag) and size (width, height) messages
// carry them.
struct ParamWords {
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
};

constexpr std::uintptr_t PackWords(std::uintptr_t low, std::uintptr_t high) {
    return (low & 0xFFFF) | (high & 0xFFFF) << 16;
}

constexpr ParamWords UnpackWords(std::uintptr_t param) {
    return {param & 0xFFFF, param >> 16 & 0xFFFF};
}

struct Message {
    WindowHandle window = nullptr;
    MessageKind kind = MessageKind::Quit;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// The flags of a key message's lParam, as the desktop's key messages carry
// them; each backend sets them, and the rules above the seam read them.
inline constexpr std::intptr_t kKeyAltHeldFlag = std::intptr_t{1} << 29;
inline constexpr std::intptr_t kKeyWasDownFlag = std::intptr_t{1} << 30;  // a repeat, or a release
inline constexpr std::intptr_t kKeyReleasedFlag = std::intptr_t{1} << 31;

constexpr bool IsKeyMessage(MessageKind kind) {
    return kind == MessageKind::KeyDown || kind == MessageKind::KeyUp ||
           kind == MessageKind::SysKeyDown || kind == MessageKind::SysKeyUp;
}

// Alt+F4, which a desktop's default handling turns into the close command; the
// one place both backends' default handling asks, so F4 without Alt never closes.
constexpr bool IsCloseShortcut(MessageKind kind, std::uintptr_t wParam, std::intptr_t lParam) {
    return kind == MessageKind::SysKeyDown && wParam == kKeyF4 && (lParam & kKeyAltHeldFlag) != 0;
}

using WindowProcedure = std::intptr_t (*)(WindowHandle window, MessageKind kind,
                                          std::uintptr_t wParam, std::intptr_t lParam);

// Called by the main loop at the top of each pass, before it empties the
// queue for the next frame. Holds the frame pace where the swap does not (it
// may wait until a frame period has passed since the last call), so that the
// keys are read as late before each frame as the pace allows.
void StartFrame();
// Takes the next queued message into `message` if there is one; never waits.
// The quit message is only taken once every other queued message has been.
// Key messages come as the desktop made them, every one of them and in order,
// with their flags set; when each reaches the window is the loop's to decide.
bool TakeMessage(Message& message);
// May make a Char message from a KeyDown of a key that types a character, as a
// desktop's translation does (the scripted backend logs them); the game reads
// none, so the sdl backend makes none.
void TranslateKeyMessage(const Message& message);
// Hands the message to its window's procedure and returns its result.
std::intptr_t DispatchToWindow(const Message& message);
// Queues the quit message with `exitCode` as its wParam.
void PostQuit(int exitCode);
// What the platform does with a message the window procedure leaves alone.
std::intptr_t DefaultWindowProcedure(WindowHandle window, MessageKind kind, std::uintptr_t wParam,
                                     std::intptr_t lParam);

// ---- The window -------------------------------------------------------------

struct WindowClass {
    const char* name = nullptr;
    WindowProcedure procedure = nullptr;
};

enum class WindowStyle {
    Fullscreen,  // borderless, covering the display in its fullscreen mode
    Windowed,    // an ordinary framed window
};

struct WindowRequest {
    const char* className = nullptr;
    const char* title = nullptr;
    WindowStyle style = WindowStyle::Windowed;
    int x = 0;
    int y = 0;
    int width = 0;  // outer size, frame included where the window system has one
    int height = 0;
};

// Registers the class for the rest of the run; false on failure.
bool RegisterWindowClass(const WindowClass& windowClass);
// Creates the window, not yet visible; none on failure.
WindowHandle CreatePlatformWindow(const WindowRequest& request);
// Shows the window, brings it to the front, gives it the keyboard focus.
void ShowPlatformWindow(WindowHandle window);
void BringWindowToFront(WindowHandle window);
void FocusPlatformWindow(WindowHandle window);
// The window that has the keyboard focus, or none.
WindowHandle FocusedWindow();
bool DestroyPlatformWindow(WindowHandle window);

// ---- Display mode and cursor ------------------------------------------------

// Switches the display, for this run only, to the given size and colour depth
// (or the nearest depth it offers); false when the display refuses.
bool ChangeDisplayMode(int width, int height, int bitsPerPixel);
// Gives the display back its normal mode.
void RestoreDisplayMode();
void SetCursorVisible(bool visible);

// ---- Pixel format and rendering context --------------------------------------

struct PixelFormatRequest {
    bool drawToWindow = true;
    bool supportOpenGl = true;
    bool doubleBuffer = true;
    int colourBits = 0;
    int depthBits = 0;
};

DeviceContext* GetDeviceContext(WindowHandle window);
bool ReleaseDeviceContext(WindowHandle window, DeviceContext* deviceContext);
// The number of the best matching pixel format; 0 when none matches.
int FindPixelFormat(DeviceContext* deviceContext, const PixelFormatRequest& request);
bool ApplyPixelFormat(DeviceContext* deviceContext, int format, const PixelFormatRequest& request);
RenderingContext* CreateRenderingContext(DeviceContext* deviceContext);
bool MakeContextCurrent(DeviceContext* deviceContext, RenderingContext* renderingContext);
bool DetachCurrentContext();
bool DeleteRenderingContext(RenderingContext* renderingContext);
// Presents the back buffer, paced to about 60 frames a second (the wait may
// come at the next StartFrame instead).
void PresentFrame(DeviceContext* deviceContext);

// ---- Message boxes -----------------------------------------------------------

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { None, Question, Exclamation, Stop, Information };
enum class BoxAnswer { Ok, Yes, No };

// A modal box; blocks until it is answered. Yes (or OK) is the default button.
BoxAnswer ShowMessageBox(WindowHandle owner, const char* text, const char* caption,
                         BoxButtons buttons, BoxIcon icon);

// ---- Sound -----------------------------------------------------------------

enum class SoundMode {
    Sync,   // returns when the clip has ended
    Async,  // returns at once; the clip plays on
};

// Plays a WAV file named relative to the working directory. A new clip
// replaces one still playing; a clip that cannot be played is silent (on
// Windows the system may play its default sound instead).
void PlayWaveFile(const char* fileName, SoundMode mode);

// ---- Data files --------------------------------------------------------------

enum class FileRead {
    Done,
    Unreadable,   // missing, not a regular file, larger than the limit, or failing to read
    OutOfMemory,  // no buffer for its bytes
};

// Whether the file can be opened for reading, as an existence test. Never waits
// (a FIFO or a device is opened without blocking) and reads nothing.
bool DataFileOpens(const char* fileName);
// Reads a whole regular file of at most `maxBytes` into `bytes`, never waiting
// on a FIFO or device and never reading past the limit, whatever the file does
// meanwhile; a larger file is not read at all. An empty file is Done, no bytes.
FileRead ReadDataFile(const char* fileName, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);
// The same, with why it was not Done in `why` (the system's error text, "not a
// regular file" or "larger than N bytes"), for a caller that tells the user.
FileRead ReadDataFileTelling(const char* fileName, std::size_t maxBytes,
                             std::vector<std::uint8_t>& bytes, std::string& why);

// ---- The platform itself -----------------------------------------------------

// Which system and desktop the game runs on, in a few words, for a
// recording's first line (such as "Linux, SDL 2.26.5, x11").
std::string PlatformName();
