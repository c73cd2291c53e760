// What a native Wayland window needs that X11 gives by itself, in SDL and GL
// (the arithmetic is platform/wayland/window_view.h's). Fullscreen: the
// output keeps its own mode and size, so the game is told the 4:3 view's
// size, and the view is placed and the bars beside it cleared black here, so
// what the game draws is the same as in any window of that size. Unseen: the
// game pauses as a minimised window does while the compositor does not draw it.
#include <GL/gl.h>
#include <SDL.h>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_wayland.h"
#include "platform/wayland/window_view.h"

namespace {

struct View {
    int drawableWidth = 0;  // as last told to the game
    int drawableHeight = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

View view;

bool Letterboxed() {
    const PlatformWindow& window = sdlBackend.window;
    return WaylandNative() && window.sdlWindow != nullptr && window.openGl &&
           window.style == WindowStyle::Fullscreen;
}

void PostActivation(bool active) {
    sdlBackend.window.minimised = !active;
    sdlBackend.messages.push_back(
        {&sdlBackend.window, MessageKind::Activate, PackWords(active ? 1 : 0, active ? 0 : 1), 0});
}

}  // namespace

bool TellViewSize() {
    if (!Letterboxed()) {
        return false;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(sdlBackend.window.sdlWindow, &width, &height);
    if (width <= 0 || height <= 0 ||
        (width == view.drawableWidth && height == view.drawableHeight)) {
        return true;
    }
    view.drawableWidth = width;
    view.drawableHeight = height;
    const ViewRect placed = LetterboxView(width, height);
    view.x = placed.x;
    view.y = placed.y;
    view.width = placed.width;
    view.height = placed.height;
    constexpr std::uintptr_t kSizeRestored = 0;
    sdlBackend.messages.push_back(
        {&sdlBackend.window, MessageKind::Size, kSizeRestored,
         static_cast<std::intptr_t>(PackWords(static_cast<std::uintptr_t>(view.width),
                                              static_cast<std::uintptr_t>(view.height)))});
    return true;
}

void PlaceView() {
    if (!Letterboxed() || view.width == 0) {
        return;
    }
    // After the game has set its view for the size told: only the place differs.
    glViewport(view.x, view.y, view.width, view.height);
    glScissor(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);  // so the game's clear stays in the view
}

void ClearViewBars() {
    if (!Letterboxed() || view.width == 0) {
        return;
    }
    GLfloat clearColour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    const int right = view.x + view.width;
    const int top = view.y + view.height;
    // Side bars, or bars above and below on an output taller than 4:3.
    glScissor(0, 0, view.x > 0 ? view.x : view.drawableWidth,
              view.x > 0 ? view.drawableHeight : view.y);
    glClear(GL_COLOR_BUFFER_BIT);
    if (view.x > 0) {
        glScissor(right, 0, view.drawableWidth - right, view.drawableHeight);
    } else {
        glScissor(0, top, view.drawableWidth, view.drawableHeight - top);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(view.x, view.y, view.width, view.height);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
}

void NoteSwapTime(std::int64_t swapNs) {
    if (!WaylandNative() || sdlBackend.window.sdlWindow == nullptr) {
        return;
    }
    const Sight sight = NoteSwap(swapNs);
    if (sight != Sight::Unchanged) {
        PostActivation(sight == Sight::Seen);
    }
}
