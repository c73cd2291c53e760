// The SDL backend's one state record: the window class, the window with its
// device and rendering context, the message queue, the fullscreen mode, the
// frame pacing and the sound device with its decoded clips.
#pragma once

#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"

struct PlatformWindow {
    SDL_Window* sdlWindow = nullptr;
    WindowStyle style = WindowStyle::Windowed;
    std::string title;
    bool openGl = false;     // made with SDL_WINDOW_OPENGL, i.e. the pixel format is set
    bool minimised = false;  // as the window events last told it
    // Windowed: the frame the window manager adds is learnt only after showing,
    // so the outer size is fitted to the request once it is known.
    bool outerSizePending = false;
    Uint64 outerSizeDeadline = 0;  // SDL_GetTicks64 time after which no frame is expected
};

struct DeviceContext {
    PlatformWindow* window = nullptr;
};

struct RenderingContext {
    SDL_GLContext glContext = nullptr;
};

// A decoded clip in the sound device's format; empty when the file could not
// be played, so that it is not tried again.
using SoundClip = std::vector<Uint8>;

struct SdlBackend {
    // The one window class.
    std::string className;
    WindowProcedure procedure = nullptr;

    // The one window and its contexts.
    PlatformWindow window;
    DeviceContext deviceContext;
    RenderingContext renderingContext;
    PixelFormatRequest pixelFormat;  // as FindPixelFormat accepted it

    // Messages made from SDL events and by the platform itself; the quit
    // message is a flag so that it comes after every other one.
    std::deque<Message> messages;
    bool quitPosted = false;
    int quitCode = 0;
    // A key changes at most once in one emptying of the queue (from the first
    // TakeMessage after a frame to the one that finds it empty), so that a tap
    // pressed and released between two frames still reaches a frame. Its
    // second change, and every later message of that key, wait in
    // `heldKeyMessages` for the next emptying.
    bool emptying = false;
    std::bitset<256> keysChanged;  // by virtual-key code, in this emptying
    std::deque<Message> heldKeyMessages;

    // The fullscreen mode ChangeDisplayMode chose; SDL switches to it when the
    // fullscreen window is shown and back when it goes.
    bool displayModeChosen = false;
    SDL_DisplayMode displayMode{};

    // Frame pacing, chosen at the first swap and again when the display changes.
    // Vsync alone holds each swap; otherwise the swap is made at once and the
    // next emptying of the queue waits for the frame period instead.
    bool pacingChosen = false;
    bool vsyncAlone = false;
    // CLOCK_MONOTONIC nanoseconds, 0 before the first.
    std::int64_t lastSwap = 0;           // on the vsync path
    std::int64_t lastEmptyingStart = 0;  // on the timer path
    bool emptyingHeld = false;           // a frame went out on the timer: the next emptying waits

    // Sound: one device opened at start, or none (silence).
    SDL_AudioDeviceID audioDevice = 0;
    SDL_AudioSpec audioSpec{};
    std::unordered_map<std::string, SoundClip> clips;
};

extern SdlBackend sdlBackend;

// True when the handle is the backend's live window.
bool IsBackendWindow(WindowHandle window);
// Sizes a framed window so that its outer size is the one asked for, once the
// window manager has told its frame; called after showing and while pumping.
void FitOuterSizeWhenFramed();
// Tells the window manager the largest size the window may take: the desktop,
// and at most 8192 on a side.
void HintViewBound(PlatformWindow& window);
// After the window took a new size: when it is past that bound, sets it back
// to the bound and gives the bounded size in `width` and `height`.
bool BoundViewSize(PlatformWindow& window, int& width, int& height);
// Has the pacing chosen again at the next swap (the display may have changed).
void ForgetPacing();
// Called as an emptying of the queue begins: after a frame on the timer path,
// waits until the frame period has passed since the previous emptying began.
void HoldEmptyingForPace();
// Called as an emptying begins: the key messages held back come first again.
void ReturnHeldKeyMessages();
// True when a message just taken from the queue is a key's second change in
// this emptying, or follows one: it is then kept for the next emptying.
bool HoldBackKeyMessage(const Message& message);
// Limits on what one clip may cost once decoded; past any of them it is silent.
// The game's clips last under two seconds and grow twice (mono to stereo);
// an 8 kHz 8-bit mono clip grows 22 times.
inline constexpr Uint64 kMaxClipSeconds = 60;           // at its own rate, so at the device's
inline constexpr Uint64 kMaxClipGrowth = 1024;          // decoded bytes for each byte of its file
inline constexpr Uint64 kMaxClipWorkBytes = 256 << 20;  // SDL's conversion buffer
// A clip file larger than this is not read at all: a minute of 44.1 kHz 16-bit
// stereo is 10.6 MB. It also bounds the time SDL spends decoding one file
// before the limits above can be judged (16 MB of ADPCM: about 0.3 s).
inline constexpr std::size_t kMaxClipFileBytes = std::size_t{16} << 20;
// Decodes a whole WAV file held in memory into the device's format; empty when
// it cannot be played or is past the limits. Reads nothing outside [bytes, bytes + size).
SoundClip DecodeWaveBytes(const Uint8* bytes, std::size_t size, const SDL_AudioSpec& device);
// Silences what libasound and SDL would print to the terminal; first thing at start.
void SilenceLibraries();
// Opens the sound device and decodes the given clips; on any failure the game
// stays silent. Other clips are decoded at their first play.
void OpenSoundDevice(const WaveFiles& clips);

// Bits of a key message's lParam: the repeat count in bits 0-15, the SDL
// scancode in bits 16-24, and flags as the desktop's key messages carry them.
inline constexpr int kKeyScancodeShift = 16;
inline constexpr std::intptr_t kKeyScancodeMask = 0x1FF;
inline constexpr std::intptr_t kKeyAltHeldFlag = std::intptr_t{1} << 29;
inline constexpr std::intptr_t kKeyWasDownFlag = std::intptr_t{1} << 30;
inline constexpr std::intptr_t kKeyReleasedFlag = std::intptr_t{1} << 31;
