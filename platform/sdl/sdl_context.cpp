// The OpenGL side of the SDL backend: the device context, the pixel format and
// the rendering context. On X11 an SDL window's visual is fixed when it is
// created, so setting the pixel format replaces the still-hidden plain window
// by an OpenGL one made with the format's attributes.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// The one format number: "the visual SDL finds for the recorded request".
constexpr int kOnlyPixelFormat = 1;
constexpr int kMostBits = 32;

bool IsBackendContext(const DeviceContext* deviceContext) {
    return deviceContext == &sdlBackend.deviceContext && IsBackendWindow(deviceContext->window);
}

// Colour bits split over red, green and blue as a desktop does (16 is 5-6-5).
// GLX takes every size as a minimum, so a 24-bit display still matches.
void SetColourAttributes(int colourBits) {
    int red = colourBits / 3;
    int green = colourBits - 2 * red;
    int blue = red;
    if (colourBits >= 24) {
        red = green = blue = 8;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
}

}  // namespace

DeviceContext* GetDeviceContext(WindowHandle window) {
    if (!IsBackendWindow(window)) {
        return nullptr;
    }
    sdlBackend.deviceContext.window = window;
    return &sdlBackend.deviceContext;
}

bool ReleaseDeviceContext(WindowHandle window, DeviceContext* deviceContext) {
    if (deviceContext != &sdlBackend.deviceContext || deviceContext->window != window) {
        return false;
    }
    deviceContext->window = nullptr;
    return true;
}

int FindPixelFormat(DeviceContext* deviceContext, const PixelFormatRequest& request) {
    // Only what SDL's OpenGL windows can be: drawn to a window, through OpenGL,
    // with colour and depth sizes a visual can have. Whether the display has
    // such a visual shows when the format is set.
    if (!IsBackendContext(deviceContext) || !request.drawToWindow || !request.supportOpenGl ||
        request.colourBits <= 0 || request.colourBits > kMostBits || request.depthBits < 0 ||
        request.depthBits > kMostBits) {
        return 0;
    }
    sdlBackend.pixelFormat = request;
    return kOnlyPixelFormat;
}

bool ApplyPixelFormat(DeviceContext* deviceContext, int format, const PixelFormatRequest& request) {
    if (!IsBackendContext(deviceContext) || format != kOnlyPixelFormat) {
        return false;
    }
    PlatformWindow& window = *deviceContext->window;
    if (window.openGl) {
        return false;  // a window's pixel format is set once
    }
    SDL_GL_ResetAttributes();
    SetColourAttributes(request.colourBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, request.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, request.doubleBuffer ? 1 : 0);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window.sdlWindow, &x, &y);
    SDL_GetWindowSize(window.sdlWindow, &width, &height);
    const Uint32 kept = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE;
    const Uint32 flags =
        (SDL_GetWindowFlags(window.sdlWindow) & kept) | SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    // Fails when no visual matches: the plain window stays, to be destroyed as usual.
    SDL_Window* replacement = SDL_CreateWindow(window.title.c_str(), x, y, width, height, flags);
    if (replacement == nullptr) {
        return false;
    }
    SDL_DisplayMode mode{};
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN &&
        (SDL_GetWindowDisplayMode(window.sdlWindow, &mode) != 0 ||
         SDL_SetWindowDisplayMode(replacement, &mode) != 0)) {
        SDL_DestroyWindow(replacement);
        return false;
    }
    SDL_DestroyWindow(window.sdlWindow);
    window.sdlWindow = replacement;
    window.openGl = true;
    return true;
}

RenderingContext* CreateRenderingContext(DeviceContext* deviceContext) {
    RenderingContext& context = sdlBackend.renderingContext;
    if (!IsBackendContext(deviceContext) || !deviceContext->window->openGl ||
        context.glContext != nullptr) {
        return nullptr;
    }
    SDL_Window* sdlWindow = deviceContext->window->sdlWindow;
    context.glContext = SDL_GL_CreateContext(sdlWindow);
    if (context.glContext == nullptr) {
        return nullptr;
    }
    // SDL makes a new context current; here that is a step of its own.
    SDL_GL_MakeCurrent(sdlWindow, nullptr);
    return &context;
}

bool MakeContextCurrent(DeviceContext* deviceContext, RenderingContext* renderingContext) {
    if (!IsBackendContext(deviceContext) || renderingContext != &sdlBackend.renderingContext ||
        renderingContext->glContext == nullptr) {
        return false;
    }
    ForgetPacing();  // the swap interval belongs to the current context
    return SDL_GL_MakeCurrent(deviceContext->window->sdlWindow, renderingContext->glContext) == 0;
}

bool DetachCurrentContext() {
    return SDL_GL_MakeCurrent(sdlBackend.window.sdlWindow, nullptr) == 0;
}

bool DeleteRenderingContext(RenderingContext* renderingContext) {
    if (renderingContext != &sdlBackend.renderingContext ||
        renderingContext->glContext == nullptr) {
        return false;
    }
    SDL_GL_DeleteContext(renderingContext->glContext);
    renderingContext->glContext = nullptr;
    return true;
}
