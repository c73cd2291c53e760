// The one game window with its device and rendering contexts, and the
// fullscreen display mode it may have switched to.
#pragma once

#include "platform/platform.h"

struct WindowContext {
    WindowHandle windowHandle = nullptr;
    DeviceContext* deviceContext = nullptr;
    RenderingContext* renderingContext = nullptr;
    bool fullscreenMode = true;
};

extern WindowContext windowContext;

// Opens the window with a current rendering context, the view set and the
// renderer prepared. On false a box has told the player why and everything
// acquired, but the class registration, has been released again.
bool OpenGameWindow(const char* title, int width, int height, int colourBits, bool fullscreen);

// Releases the rendering context, device context and window that exist, then
// restores the display mode and the cursor after fullscreen. A failed release
// is reported and the rest still runs.
void CloseGameWindow();
