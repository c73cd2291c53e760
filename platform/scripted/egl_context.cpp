// The scripted backend's offscreen context on Linux: Mesa through EGL on the
// surfaceless platform with an 800 x 600 pbuffer, so no X server is needed.
#include <EGL/egl.h>
// eglext.h needs egl.h before it.
#include <EGL/eglext.h>

#include <cstdio>

#include "platform/scripted/offscreen_context.h"
#include "platform/scripted/scripted_backend.h"

struct OffscreenContext {
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

namespace {

// The EGL display shared by every context of the process.
EGLDisplay ScriptedEglDisplay() {
    // Set up on the first call and kept for the run. A failure is kept too: later calls return
    // EGL_NO_DISPLAY without trying or printing again.
    static EGLDisplay display = [] {
        // An extension function, so its address is looked up at run time.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr) {
            return EGL_NO_DISPLAY;
        }
        EGLDisplay d =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY || eglInitialize(d, nullptr, nullptr) != EGL_TRUE) {
            std::fprintf(stderr, "plimsett: no offscreen EGL display (error 0x%x)\n",
                         eglGetError());
            return EGL_NO_DISPLAY;
        }
        return d;
    }();
    return display;
}

EGLConfig ChooseConfig(EGLDisplay display, const PixelFormatRequest& format) {
    // 16 colour bits ask for 5/6/5 at least, more for 8 bits a channel; EGL lists
    // the deepest configs first, so Mesa's pbuffer is 8 bits a channel either way.
    const EGLint channel = format.colourBits <= 16 ? 5 : 8;
    // EGL takes these sizes as minimums, so a request for 16 colour bits may still get 8 bits a
    // channel.
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE,     channel,         EGL_GREEN_SIZE,      channel,
        EGL_BLUE_SIZE,    channel,         EGL_DEPTH_SIZE,      format.depthBits,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be tested as well.
    if (eglChooseConfig(display, attributes, &config, 1, &count) != EGL_TRUE || count < 1) {
        return nullptr;
    }
    return config;
}

}  // namespace

OffscreenContext* CreateOffscreenContext(const PixelFormatRequest& format) {
    const EGLDisplay display = ScriptedEglDisplay();
    const EGLConfig config = display != EGL_NO_DISPLAY ? ChooseConfig(display, format) : nullptr;
    if (config == nullptr || eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        return nullptr;
    }
    const EGLint size[] = {EGL_WIDTH, kScriptedFrameWidth, EGL_HEIGHT, kScriptedFrameHeight,
                           EGL_NONE};
    OffscreenContext context;
    context.surface = eglCreatePbufferSurface(display, config, size);
    context.context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context.surface != EGL_NO_SURFACE && context.context != EGL_NO_CONTEXT) {
        return new OffscreenContext(context);
    }
    if (context.surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, context.surface);
    }
    if (context.context != EGL_NO_CONTEXT) {
        eglDestroyContext(display, context.context);
    }
    return nullptr;
}

bool MakeOffscreenCurrent(OffscreenContext* context) {
    return eglMakeCurrent(ScriptedEglDisplay(), context->surface, context->surface,
                          context->context) == EGL_TRUE;
}

bool DetachOffscreen() {
    return eglMakeCurrent(ScriptedEglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) ==
           EGL_TRUE;
}

void DestroyOffscreen(OffscreenContext* context, bool isCurrent) {
    const EGLDisplay display = ScriptedEglDisplay();
    if (isCurrent) {
        // EGL frees a context only once it is released.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display, context->context);
    eglDestroySurface(display, context->surface);
    delete context;
}
