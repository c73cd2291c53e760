// The device context, the pixel format and the WGL rendering context on
// Win32, the frame's start, where the pads are read, and the buffer swap held
// to the shared frame pace: the performance
// counter for its clock, the current mode's refresh rate, and vsync through
// wglSwapIntervalEXT where the driver offers it.
#include <windows.h>

#include <cstdint>

#include "platform/frame_pace.h"
#include "platform/platform.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_controllers.h"

namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::int64_t kNsPerMs = 1'000'000;

std::int64_t CounterNow() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return static_cast<std::int64_t>(value.QuadPart);
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    const std::int64_t ticks = count.QuadPart;
    // In two parts, so that the product stays in range after years of uptime.
    return ticks / frequency * kNsPerSecond + ticks % frequency * kNsPerSecond / frequency;
}

// Sleep keeps to a millisecond (the entry asks timeBeginPeriod for it) and
// may wake one late: it sleeps whole milliseconds short of `due`, and the pace
// spins out the rest.
void SleepUntil(std::int64_t due) {
    const std::int64_t left = due - CounterNow();
    if (left > 2 * kNsPerMs) {
        Sleep(static_cast<DWORD>(left / kNsPerMs - 1));
    }
}

// 0 and 1 are the "hardware default" rate, which says nothing.
int CurrentRefreshRate() {
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    if (EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) == FALSE ||
        mode.dmDisplayFrequency <= 1) {
        return 0;
    }
    return static_cast<int>(mode.dmDisplayFrequency);
}

// WGL_EXT_swap_control, asked of the current context's driver.
bool SetSwapInterval(int interval) {
    using SwapInterval = BOOL(WINAPI*)(int);
    const auto swapInterval = reinterpret_cast<SwapInterval>(
        reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
    return swapInterval != nullptr && swapInterval(interval) != FALSE;
}

constexpr PaceDesktop kWin32Desktop = {CounterNow, SleepUntil, CurrentRefreshRate, SetSwapInterval};

PIXELFORMATDESCRIPTOR Descriptor(const PixelFormatRequest& request) {
    PIXELFORMATDESCRIPTOR descriptor{};  // every field not named here is 0
    descriptor.nSize = sizeof(descriptor);
    descriptor.nVersion = 1;
    descriptor.dwFlags = (request.drawToWindow ? PFD_DRAW_TO_WINDOW : 0) |
                         (request.supportOpenGl ? PFD_SUPPORT_OPENGL : 0) |
                         (request.doubleBuffer ? PFD_DOUBLEBUFFER : 0);
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = static_cast<BYTE>(request.colourBits);
    descriptor.cDepthBits = static_cast<BYTE>(request.depthBits);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

bool IsGameDeviceContext(DeviceContext* deviceContext) {
    return deviceContext == &win32Backend.deviceContext && deviceContext->hdc != nullptr;
}

}  // namespace

DeviceContext* GetDeviceContext(WindowHandle window) {
    Win32Backend& b = win32Backend;
    if (window != &b.window || window->hwnd == nullptr) {
        return nullptr;
    }
    b.deviceContext.hdc = GetDC(window->hwnd);
    return b.deviceContext.hdc != nullptr ? &b.deviceContext : nullptr;
}

bool ReleaseDeviceContext(WindowHandle window, DeviceContext* deviceContext) {
    if (window != &win32Backend.window || !IsGameDeviceContext(deviceContext)) {
        return false;
    }
    const bool released = ReleaseDC(window->hwnd, deviceContext->hdc) != 0;
    deviceContext->hdc = nullptr;
    return released;
}

int FindPixelFormat(DeviceContext* deviceContext, const PixelFormatRequest& request) {
    if (!IsGameDeviceContext(deviceContext)) {
        return 0;
    }
    const PIXELFORMATDESCRIPTOR descriptor = Descriptor(request);
    return ChoosePixelFormat(deviceContext->hdc, &descriptor);
}

bool ApplyPixelFormat(DeviceContext* deviceContext, int format, const PixelFormatRequest& request) {
    if (!IsGameDeviceContext(deviceContext)) {
        return false;
    }
    const PIXELFORMATDESCRIPTOR descriptor = Descriptor(request);
    return SetPixelFormat(deviceContext->hdc, format, &descriptor) != FALSE;
}

RenderingContext* CreateRenderingContext(DeviceContext* deviceContext) {
    Win32Backend& b = win32Backend;
    if (!IsGameDeviceContext(deviceContext)) {
        return nullptr;
    }
    b.renderingContext.hglrc = wglCreateContext(deviceContext->hdc);
    return b.renderingContext.hglrc != nullptr ? &b.renderingContext : nullptr;
}

bool MakeContextCurrent(DeviceContext* deviceContext, RenderingContext* renderingContext) {
    if (!IsGameDeviceContext(deviceContext) || renderingContext == nullptr ||
        renderingContext->hglrc == nullptr) {
        return false;
    }
    ForgetFramePace(win32Backend.pace);  // the swap interval belongs to the context
    return wglMakeCurrent(deviceContext->hdc, renderingContext->hglrc) != FALSE;
}

bool DetachCurrentContext() {
    return wglMakeCurrent(nullptr, nullptr) != FALSE;
}

bool DeleteRenderingContext(RenderingContext* renderingContext) {
    if (renderingContext == nullptr || renderingContext->hglrc == nullptr) {
        return false;
    }
    const bool deleted = wglDeleteContext(renderingContext->hglrc) != FALSE;
    renderingContext->hglrc = nullptr;
    return deleted;
}

void StartFrame() {
    HoldFrameStart(win32Backend.pace, kWin32Desktop);
    // Read as late before the frame as the keyboard's messages are.
    PollControllers(win32Controllers.getState, GetTickCount64());
}

void PresentFrame(DeviceContext* deviceContext) {
    if (!IsGameDeviceContext(deviceContext)) {
        return;
    }
    PaceSwap(win32Backend.pace, kWin32Desktop);
    SwapBuffers(deviceContext->hdc);  // a failed swap is ignored
}
