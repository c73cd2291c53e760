// The SDL backend's one state record (the window class, the window with its
// device and rendering context, the message queue, the fullscreen mode, the
// frame pacing and the sound device with its decoded clips), and the few
// calls most of the backend's files make.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/frame_pace.h"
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
    // On X11 the view follows the size the server last gave the window
    // (sdl_view_size.cpp); `told` is the size the game's view has, at first
    // the one the window was asked for.
    bool x11 = false;
    bool realSizeNew = false;  // a size came that the view has not been told yet
    int realWidth = 0;
    int realHeight = 0;
    int toldWidth = 0;
    int toldHeight = 0;
    // SDL_GetTicks64 time of the next look for a window manager, 0 for none.
    Uint64 managerCheckDue = 0;
    bool resizesTaken = false;  // other clients' resizes come to the game (no window manager)
    bool drawingHeld = false;   // its context taken away while the window is past the bound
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

    // The fullscreen mode ChangeDisplayMode chose; SDL switches to it when the
    // fullscreen window is shown and back when it goes.
    bool displayModeChosen = false;
    SDL_DisplayMode displayMode{};

    // Frame pacing (platform/frame_pace.h), chosen at the first swap and again
    // when the display or the context changes.
    FramePace pace;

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
// On X11 with no window manager, other clients' resizes of the window come to
// the game as requests (AnswerForeignResize) instead of taking effect; and the
// window's events reach SDL's queue (SDL_SYSWMEVENT).
void RedirectForeignResizes(PlatformWindow& window);
// Looks again, now and then, whether a window manager runs, and takes the
// resizes over or gives them back accordingly.
void KeepResizesFollowingManager();
// Carries out another client's resize request, within the bound; the first
// from a window manager that started since ends the takeover.
void AnswerForeignResize(const SDL_SysWMmsg& message);
// After the window took a new size: when it is past that bound, sets it back
// to the bound and gives the bounded size in `width` and `height`.
bool BoundViewSize(PlatformWindow& window, int& width, int& height);
// Where other clients may resize the window past the bound (a window manager
// that lets them: i3 for a floating window), no frame is drawn while it is
// there: the drawing buffers take the window's size as a frame begins, and at
// that size they cost gigabytes or crash the rasterizer. With no context
// current the game's drawing calls do nothing. Asked of the X server just
// before each frame, as its notice of a new size may come after the frame has
// begun; the window is set back, and the context comes back with it.
void HoldDrawingPastBound();
// The size the X server gives the window now (a round trip); false off X11.
bool RealWindowSize(SDL_Window* sdlWindow, int& width, int& height);
// Reads the window's size from the X server, before it is shown.
void LearnRealSize(PlatformWindow& window);
// Takes the size from the X server's own notice of the window's new geometry.
void NoteRealSize(const SDL_SysWMmsg& message);
// Posts a size message when the window's real size (within the bound) is not
// the view's; false where the window is not on X11 and SDL's sizes stand.
bool TellRealSize();
// Posts the size message of a view of `width` x `height`, maximised or not.
void PostSizeMessage(int width, int height);
// Has the pacing chosen again at the next swap (the display may have changed).
void ForgetPacing();
