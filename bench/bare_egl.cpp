// MakeBareContext: the calls the scripted backend makes for the game's
// context, in the same order with the same attributes.
#include "bench/bare_egl.h"

#include <EGL/egl.h>
// eglext.h needs egl.h before it.
#include <EGL/eglext.h>

// Builds the context as a chain of EGL calls, each using what earlier ones returned, and gives up
// with false at the first failed check. On success the context is current on the calling thread,
// so the caller can issue GL calls straight away.
bool MakeBareContext() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return false;
    }
    const EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        return false;
    }
    // The colour and depth sizes are minimums, so the chosen config may have more than 5 bits per
    // channel.
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE,
        EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE,
        EGL_OPENGL_BIT,
        EGL_RED_SIZE,
        5,
        EGL_GREEN_SIZE,
        5,
        EGL_BLUE_SIZE,
        5,
        EGL_DEPTH_SIZE,
        16,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, hence the count test. eglBindAPI must precede
    // eglCreateContext, which would otherwise make an OpenGL ES context.
    if (eglChooseConfig(display, attributes, &config, 1, &count) != EGL_TRUE || count < 1 ||
        eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        return false;
    }
    const EGLint size[] = {EGL_WIDTH, 800, EGL_HEIGHT, 600, EGL_NONE};
    const EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    const EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    return surface != EGL_NO_SURFACE && context != EGL_NO_CONTEXT &&
           eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}
