// The scripted backend's device contexts, pixel formats and rendering context:
// a real OpenGL context offscreen, Mesa through EGL on the surfaceless platform
// with an 800 x 600 pbuffer, so the game's drawing runs with no X server.
#include <EGL/egl.h>
// eglext.h needs egl.h before it.
#include <EGL/eglext.h>
#include <GL/gl.h>

#include "platform/scripted/scripted_backend.h"

// Carries a window from device context to finished frame on offscreen EGL. GetDeviceContext makes
// the record, ApplyPixelFormat stores the request in it, and CreateRenderingContext turns that
// request into a config, a pbuffer and a context, so the calls must come in that order.
// MakeContextCurrent then binds the context and notes it in `current`, which PresentFrame and the
// freeing code consult. Apart from presenting, each step asks StepSucceeds under its own name and
// logs its outcome; a record whose release is refused passes to scripted.abandoned with its
// deleter.
struct DeviceContext {
    WindowHandle window = nullptr;
    PixelFormatRequest format;
};

// Both handles start at EGL's "none" values, so creation can tell which half of the pair was made.
struct RenderingContext {
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

namespace {

// The context last bound successfully, or null; it does not own the record.
RenderingContext* current = nullptr;

EGLConfig ChooseConfig(EGLDisplay display, const PixelFormatRequest& format) {
    // 16 colour bits are 5/6/5 here; anything more asks for 8 bits a channel.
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

// Takes a void pointer so that it can also serve as the deleter of an abandoned context.
void FreeRenderingContext(void* record) {
    auto* renderingContext = static_cast<RenderingContext*>(record);
    const EGLDisplay display = ScriptedEglDisplay();
    if (current == renderingContext) {
        // Still current because detaching failed: EGL frees it only once released.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        current = nullptr;
    }
    eglDestroyContext(display, renderingContext->context);
    eglDestroySurface(display, renderingContext->surface);
    delete renderingContext;
}

}  // namespace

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

DeviceContext* GetDeviceContext(WindowHandle window) {
    // StepSucceeds stands first in the condition, so the step is counted as asked even when the
    // window is null.
    const bool ok = StepSucceeds("get-dc") && window != nullptr;
    LogLine(std::string("get-dc") + Outcome(ok));
    return ok ? new DeviceContext{window, {}} : nullptr;
}

bool ReleaseDeviceContext(WindowHandle, DeviceContext* deviceContext) {
    const bool ok = StepSucceeds("release-dc");
    LogLine(std::string("release-dc") + Outcome(ok));
    if (ok) {
        delete deviceContext;
    } else {
        // The deleter is given here, where the record's type is complete; a void pointer alone
        // could not be deleted properly.
        scripted.abandoned.emplace_back(deviceContext,
                                        [](void* p) { delete static_cast<DeviceContext*>(p); });
    }
    return ok;
}

int FindPixelFormat(DeviceContext*, const PixelFormatRequest& request) {
    const bool matches = request.drawToWindow && request.supportOpenGl;
    // The one format on offer is number 1. Colour and depth are not checked until
    // CreateRenderingContext, so a depth EGL cannot give fails there, not here.
    const int format = StepSucceeds("choose-pixel-format") && matches ? 1 : 0;
    LogLine("choose-pixel-format colour=" + std::to_string(request.colourBits) +
            " depth=" + std::to_string(request.depthBits) +
            (request.doubleBuffer ? " double-buffer" : " single-buffer") + " -> " +
            std::to_string(format));
    return format;
}

bool ApplyPixelFormat(DeviceContext* deviceContext, int format, const PixelFormatRequest& request) {
    // A 0 from a failed FindPixelFormat is refused here.
    const bool ok = StepSucceeds("set-pixel-format") && format == 1;
    LogLine("set-pixel-format " + std::to_string(format) + Outcome(ok));
    if (ok) {
        deviceContext->format = request;
    }
    return ok;
}

RenderingContext* CreateRenderingContext(DeviceContext* deviceContext) {
    RenderingContext* created = nullptr;
    if (StepSucceeds("create-context")) {
        const EGLDisplay display = ScriptedEglDisplay();
        const EGLConfig config =
            display != EGL_NO_DISPLAY ? ChooseConfig(display, deviceContext->format) : nullptr;
        // EGL creates contexts for the API bound to the thread, OpenGL ES by default, so desktop
        // OpenGL must be bound before eglCreateContext.
        if (config != nullptr && eglBindAPI(EGL_OPENGL_API) == EGL_TRUE) {
            const EGLint size[] = {EGL_WIDTH, kScriptedFrameWidth, EGL_HEIGHT, kScriptedFrameHeight,
                                   EGL_NONE};
            RenderingContext context;
            context.surface = eglCreatePbufferSurface(display, config, size);
            context.context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
            if (context.surface != EGL_NO_SURFACE && context.context != EGL_NO_CONTEXT) {
                created = new RenderingContext(context);
            } else {
                // Either half can fail alone; the one that was made is destroyed, since no record
                // will own it.
                if (context.surface != EGL_NO_SURFACE) {
                    eglDestroySurface(display, context.surface);
                }
                if (context.context != EGL_NO_CONTEXT) {
                    eglDestroyContext(display, context.context);
                }
            }
        }
    }
    LogLine(std::string("create-context") + Outcome(created != nullptr));
    return created;
}

bool MakeContextCurrent(DeviceContext*, RenderingContext* renderingContext) {
    // A null context counts as failure and never reaches EGL.
    const bool ok =
        StepSucceeds("make-current") && renderingContext != nullptr &&
        eglMakeCurrent(ScriptedEglDisplay(), renderingContext->surface, renderingContext->surface,
                       renderingContext->context) == EGL_TRUE;
    LogLine(std::string("make-current") + Outcome(ok));
    if (ok) {
        current = renderingContext;
    }
    return ok;
}

bool DetachCurrentContext() {
    const bool ok = StepSucceeds("detach-context") &&
                    eglMakeCurrent(ScriptedEglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE,
                                   EGL_NO_CONTEXT) == EGL_TRUE;
    LogLine(std::string("detach-context") + Outcome(ok));
    // After a failed detach `current` keeps its value, which tells FreeRenderingContext to release
    // the context first.
    if (ok) {
        current = nullptr;
    }
    return ok;
}

bool DeleteRenderingContext(RenderingContext* renderingContext) {
    const bool ok = StepSucceeds("delete-context");
    LogLine(std::string("delete-context") + Outcome(ok));
    if (ok) {
        FreeRenderingContext(renderingContext);
    } else {
        // The context stays alive in EGL until this deleter runs.
        scripted.abandoned.emplace_back(renderingContext, FreeRenderingContext);
    }
    return ok;
}

void PresentFrame(DeviceContext*) {
    // A pbuffer swap does nothing; finishing is what makes a frame's cost real.
    if (current != nullptr) {
        glFinish();
    }
    LogSwap(current != nullptr);
}
