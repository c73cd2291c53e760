// The scripted backend's rendering context as each system makes it
// offscreen (egl_context.cpp, wgl_context.cpp), for the seam's context calls
// they share (context.cpp): an 800 x 600 frame of the pixel format asked for.
#pragma once

#include "platform/platform.h"

struct OffscreenContext;

// Null when the system has no such context to give.
OffscreenContext* CreateOffscreenContext(const PixelFormatRequest& format);
bool MakeOffscreenCurrent(OffscreenContext* context);
bool DetachOffscreen();
// Frees the context, released first when it is still current.
void DestroyOffscreen(OffscreenContext* context, bool isCurrent);
