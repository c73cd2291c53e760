// The scripted backend's device contexts, pixel formats and rendering context:
// each call logged with its outcome, the script able to make any of them fail,
// over a real OpenGL context offscreen (offscreen_context.h), so the game's
// drawing runs with no display.
#include <GL/gl.h>

#include "platform/scripted/offscreen_context.h"
#include "platform/scripted/scripted_backend.h"

// Carries a window's drawing set-up from device context to chosen format to rendering context, and
// back down again. The applied format is kept in the device context, where CreateRenderingContext
// reads it, so it has to be applied first. Each step but the frame's swap asks the script by name
// whether it may succeed, then logs the outcome. A record whose release is made to fail moves to
// scripted.abandoned with the function that frees it.
struct DeviceContext {
    WindowHandle window = nullptr;
    PixelFormatRequest format;
};

// Owns its offscreen context, which FreeRenderingContext destroys along with it.
struct RenderingContext {
    OffscreenContext* offscreen = nullptr;
};

namespace {

// The context last made current with success; a failed switch or detach leaves it as it was. It
// doesn't own the record.
RenderingContext* current = nullptr;

// Takes a void* so that it can also be stored in scripted.abandoned. The offscreen part goes
// first, as it is reached through the record, and current is cleared so that PresentFrame doesn't
// call glFinish with no context.
void FreeRenderingContext(void* record) {
    auto* renderingContext = static_cast<RenderingContext*>(record);
    // Still current when detaching failed: it is released before it is freed.
    DestroyOffscreen(renderingContext->offscreen, current == renderingContext);
    if (current == renderingContext) {
        current = nullptr;
    }
    delete renderingContext;
}

}  // namespace

DeviceContext* GetDeviceContext(WindowHandle window) {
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
        // The record is not deleted on a failed release; the lambda restores the type that delete
        // needs.
        scripted.abandoned.emplace_back(deviceContext,
                                        [](void* p) { delete static_cast<DeviceContext*>(p); });
    }
    return ok;
}

int FindPixelFormat(DeviceContext*, const PixelFormatRequest& request) {
    const bool matches = request.drawToWindow && request.supportOpenGl;
    // The one format on offer is number 1, and 0 means none. Only the window and OpenGL flags
    // decide: a request for 16 colour bits gets 1 just as one for 32 does.
    const int format = StepSucceeds("choose-pixel-format") && matches ? 1 : 0;
    LogLine("choose-pixel-format colour=" + std::to_string(request.colourBits) +
            " depth=" + std::to_string(request.depthBits) +
            (request.doubleBuffer ? " double-buffer" : " single-buffer") + " -> " +
            std::to_string(format));
    return format;
}

bool ApplyPixelFormat(DeviceContext* deviceContext, int format, const PixelFormatRequest& request) {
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
        OffscreenContext* offscreen = CreateOffscreenContext(deviceContext->format);
        if (offscreen != nullptr) {
            created = new RenderingContext{offscreen};
        }
    }
    LogLine(std::string("create-context") + Outcome(created != nullptr));
    return created;
}

bool MakeContextCurrent(DeviceContext*, RenderingContext* renderingContext) {
    // The order matters: a step the script fails never touches the real context, and a null record
    // is caught before it is dereferenced.
    const bool ok = StepSucceeds("make-current") && renderingContext != nullptr &&
                    MakeOffscreenCurrent(renderingContext->offscreen);
    LogLine(std::string("make-current") + Outcome(ok));
    if (ok) {
        current = renderingContext;
    }
    return ok;
}

bool DetachCurrentContext() {
    // When the script fails this step the real context stays attached and current stays set, which
    // is how FreeRenderingContext later knows to release it.
    const bool ok = StepSucceeds("detach-context") && DetachOffscreen();
    LogLine(std::string("detach-context") + Outcome(ok));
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
        // Kept whole, offscreen context included, and still current if it was.
        scripted.abandoned.emplace_back(renderingContext, FreeRenderingContext);
    }
    return ok;
}

void PresentFrame(DeviceContext*) {
    // An offscreen swap does nothing; finishing is what makes a frame's cost real.
    if (current != nullptr) {
        glFinish();
    }
    // A swap with no current context is logged too, with false.
    LogSwap(current != nullptr);
}
