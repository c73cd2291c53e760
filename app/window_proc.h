// The game window's procedure: keys, minimising, size changes, close requests.
#pragma once

#include <cstdint>

#include "platform/platform.h"

std::intptr_t GameWindowProc(WindowHandle window, MessageKind kind, std::uintptr_t wParam,
                             std::intptr_t lParam);
