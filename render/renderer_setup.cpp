// Stand-in until the renderer set-up lands: the window opens on an unset pipeline.
#include "render/renderer_setup.h"

void ResizeView(int, int) {}

bool SetupRenderer() {
    return true;
}
