// The scripted backend's offscreen context on Windows: WGL on a hidden window
// of its own, drawing into an 800 x 600 framebuffer object rather than the
// window, whose pixels a hidden window does not own.
#include <windows.h>
// glext.h needs gl.h before it.
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/scripted/offscreen_context.h"
#include "platform/scripted/scripted_backend.h"

struct OffscreenContext {
    HWND window = nullptr;
    HDC deviceContext = nullptr;
    HGLRC context = nullptr;
};

namespace {

constexpr const wchar_t* kClassName = L"PlimsettOffscreen";

bool RegisterOnce() {
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        windowClass.style = CS_OWNDC;
        return RegisterClassW(&windowClass) != 0;
    }();
    return registered;
}

// The framebuffer's calls come from the driver, as GL 1.1 is all opengl32 exports.
template <class Function>
Function Entry(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

// Made and bound while the new context is current; the binding stays with the
// context, and the game never binds another framebuffer.
bool BindFramebuffer(const PixelFormatRequest& format) {
    const auto genFramebuffers = Entry<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    const auto bindFramebuffer = Entry<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    const auto genRenderbuffers = Entry<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
    const auto bindRenderbuffer = Entry<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
    const auto storage = Entry<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
    const auto attach = Entry<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
    const auto status = Entry<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
    if (genFramebuffers == nullptr || bindFramebuffer == nullptr || genRenderbuffers == nullptr ||
        bindRenderbuffer == nullptr || storage == nullptr || attach == nullptr ||
        status == nullptr) {
        return false;
    }
    // As EGL gives the Linux build: 8 bits a channel whatever the request (its
    // configs come deepest colour first), the depth as asked for.
    const GLenum colourFormat = GL_RGBA8;
    const GLenum depthFormat = format.depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
    GLuint framebuffer = 0;
    GLuint buffers[2] = {};
    genFramebuffers(1, &framebuffer);
    bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    genRenderbuffers(2, buffers);
    bindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    storage(GL_RENDERBUFFER, colourFormat, kScriptedFrameWidth, kScriptedFrameHeight);
    attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    bindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    storage(GL_RENDERBUFFER, depthFormat, kScriptedFrameWidth, kScriptedFrameHeight);
    attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Free(OffscreenContext* context) {
    if (context->context != nullptr) {
        wglDeleteContext(context->context);
    }
    if (context->deviceContext != nullptr) {
        ReleaseDC(context->window, context->deviceContext);
    }
    if (context->window != nullptr) {
        DestroyWindow(context->window);
    }
    delete context;
}

}  // namespace

OffscreenContext* CreateOffscreenContext(const PixelFormatRequest& format) {
    if (!RegisterOnce()) {
        return nullptr;
    }
    auto* made = new OffscreenContext;
    made->window =
        CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, kScriptedFrameWidth,
                        kScriptedFrameHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    made->deviceContext = made->window != nullptr ? GetDC(made->window) : nullptr;
    if (made->deviceContext == nullptr) {
        Free(made);
        return nullptr;
    }
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = static_cast<BYTE>(format.colourBits);
    descriptor.cDepthBits = static_cast<BYTE>(format.depthBits);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    const int pixelFormat = ChoosePixelFormat(made->deviceContext, &descriptor);
    if (pixelFormat == 0 || !SetPixelFormat(made->deviceContext, pixelFormat, &descriptor)) {
        Free(made);
        return nullptr;
    }
    made->context = wglCreateContext(made->deviceContext);
    if (made->context == nullptr) {
        Free(made);
        return nullptr;
    }
    // The framebuffer is made in the new context; whatever was current before is again after.
    const HGLRC before = wglGetCurrentContext();
    const HDC beforeDeviceContext = wglGetCurrentDC();
    const bool bound =
        wglMakeCurrent(made->deviceContext, made->context) && BindFramebuffer(format);
    wglMakeCurrent(beforeDeviceContext, before);
    if (!bound) {
        Free(made);
        return nullptr;
    }
    return made;
}

bool MakeOffscreenCurrent(OffscreenContext* context) {
    return wglMakeCurrent(context->deviceContext, context->context) != FALSE;
}

bool DetachOffscreen() {
    return wglMakeCurrent(nullptr, nullptr) != FALSE;
}

void DestroyOffscreen(OffscreenContext* context, bool isCurrent) {
    if (isCurrent) {
        wglMakeCurrent(nullptr, nullptr);
    }
    Free(context);
}
