// The SDL backend's one state record.
#include "platform/sdl/sdl_backend.h"

SdlBackend sdlBackend;

bool IsBackendWindow(WindowHandle window) {
    return window != nullptr && window == &sdlBackend.window && window->sdlWindow != nullptr;
}
