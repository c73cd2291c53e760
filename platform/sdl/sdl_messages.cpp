// The message queue of the SDL backend: SDL's events become the window's
// messages (keys, activation, size, close; game controllers through
// sdl_controllers.cpp), taken one at a time, translated and dispatched to the
// window procedure. Taking never waits, and gives every key message as it
// came: the loop spreads key taps over frames (app/key_taps.cpp).
#include <SDL.h>

#include "platform/linux_desktop/quitting_signals.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_box_focus.h"
#include "platform/sdl/sdl_controllers.h"
#include "platform/sdl/sdl_key_bits.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_wayland.h"

namespace {

constexpr std::uintptr_t kInactive = 0;
constexpr std::uintptr_t kActive = 1;

void Post(MessageKind kind, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
    sdlBackend.messages.push_back({&sdlBackend.window, kind, wParam, lParam});
}

// The activation message: the low word says active or not, the high word
// whether the window is minimised.
void PostActivate(std::uintptr_t state) {
    const std::uintptr_t minimised = sdlBackend.window.minimised ? 1 : 0;
    Post(MessageKind::Activate, PackWords(state, minimised));
}

void PostKey(const SDL_KeyboardEvent& key) {
    const Uint16 modifiers = key.keysym.mod;
    const std::uintptr_t code = VirtualKeyFor(key.keysym.scancode, key.keysym.sym, modifiers);
    if (code == 0) {
        return;  // a key with no virtual-key code
    }
    const bool released = key.type == SDL_KEYUP;
    std::intptr_t lParam = 1;  // repeat count: SDL sends every repeat as its own event
    lParam |= (static_cast<std::intptr_t>(key.keysym.scancode) & kKeyScancodeMask)
              << kKeyScancodeShift;
    if ((modifiers & KMOD_ALT) != 0) {
        lParam |= kKeyAltHeldFlag;
    }
    if (released || key.repeat != 0) {
        lParam |= kKeyWasDownFlag;
    }
    if (released) {
        lParam |= kKeyReleasedFlag;
    }
    MessageKind kind;
    if (IsSystemKey(code, modifiers)) {
        kind = released ? MessageKind::SysKeyUp : MessageKind::SysKeyDown;
    } else {
        kind = released ? MessageKind::KeyUp : MessageKind::KeyDown;
    }
    if (KeyboardKeyPasses(kind, code)) {
        Post(kind, code, lParam);
    }
}

void PostWindowEvent(const SDL_WindowEvent& event) {
    PlatformWindow& window = sdlBackend.window;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Post(MessageKind::Close);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            window.minimised = true;
            PostActivate(kInactive);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (window.minimised) {
                window.minimised = false;
                PostActivate(kActive);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            PostActivate(kActive);
            ControllerFocusChanged(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            PostActivate(kInactive);
            ControllerFocusChanged(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            if (TellViewSize() || TellRealSize()) {
                break;  // the view's own size, or the one the X server gave
            }
            // No high-density flag is asked for, so the window size is the drawing area.
            int width = event.data1;
            int height = event.data2;
            BoundViewSize(window, width, height);  // the view follows the bounded size at once
            PostSizeMessage(width, height);
            break;
        }
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            ForgetPacing();
            break;
        default:
            break;
    }
}

// Events of an SDL window this backend replaced or destroyed are dropped.
bool IsForWindow(Uint32 windowId) {
    SDL_Window* sdlWindow = sdlBackend.window.sdlWindow;
    return sdlWindow != nullptr && windowId == SDL_GetWindowID(sdlWindow);
}

void PostEvent(const SDL_Event& event) {
    // Pads come and go before the window is there too.
    if (PostControllerEvent(event) || sdlBackend.window.sdlWindow == nullptr) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:  // the last window closed, or SIGINT/SIGTERM: the game closes as asked
            EndIfCompositorLost();
            Post(MessageKind::Close);
            break;
        case SDL_WINDOWEVENT:
            if (IsForWindow(event.window.windowID)) {
                PostWindowEvent(event.window);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Window 0: the keyboard focus was not yet known; there is only one window.
            if (event.key.windowID == 0 || IsForWindow(event.key.windowID)) {
                PostKey(event.key);
            }
            break;
        case SDL_SYSWMEVENT:
            AnswerForeignResize(*event.syswm.msg);
            NoteRealSize(*event.syswm.msg);
            break;
        default:
            break;
    }
}

}  // namespace

bool TakeMessage(Message& message) {
    SdlBackend& b = sdlBackend;
    SDL_Event event;
    if (TakeQuittingSignal()) {
        event = SDL_Event{};
        event.type = SDL_QUIT;  // as SDL turns SIGINT and SIGTERM into it
        SDL_PushEvent(&event);
    }
    while (SDL_PollEvent(&event) != 0) {
        PostEvent(event);
    }
    TellViewSize();
    KeepResizesFollowingManager();
    TellRealSize();
    FitOuterSizeWhenFramed();
    FinishShowingAfterBox();

    if (!b.messages.empty()) {
        message = b.messages.front();
        b.messages.pop_front();
        return true;
    }
    if (b.quitPosted) {
        b.quitPosted = false;
        message = Message{nullptr, MessageKind::Quit, static_cast<std::uintptr_t>(b.quitCode), 0};
        return true;
    }
    PlaceView();
    HoldDrawingPastBound();  // the frame is drawn next
    return false;
}

// No Char messages: the game reads only the key image, so none would be read.
void TranslateKeyMessage(const Message&) {}

std::intptr_t DispatchToWindow(const Message& message) {
    if (!IsBackendWindow(message.window) || sdlBackend.procedure == nullptr) {
        return 0;
    }
    return sdlBackend.procedure(message.window, message.kind, message.wParam, message.lParam);
}

void PostQuit(int exitCode) {
    sdlBackend.quitPosted = true;
    sdlBackend.quitCode = exitCode;
}

std::intptr_t DefaultWindowProcedure(WindowHandle window, MessageKind kind, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    if (!IsBackendWindow(window)) {
        return 0;
    }
    // Alt+F4 asks for the close command, and the close command asks the window
    // to close, as desktops do; the procedure decides what closing means.
    if (IsCloseShortcut(kind, wParam, lParam)) {
        sdlBackend.messages.push_back({window, MessageKind::SysCommand, kSysCommandClose, 0});
    } else if (kind == MessageKind::SysCommand && wParam == kSysCommandClose) {
        return sdlBackend.procedure(window, MessageKind::Close, 0, 0);
    }
    return 0;
}
