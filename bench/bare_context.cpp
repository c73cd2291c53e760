// The baseline of start-up: a process that only makes the headless game's
// offscreen context, finishes once, says "ready" on standard output and exits.
#include <GL/gl.h>

#include <cstdio>

#include "bench/bare_egl.h"

int main() {
    if (!MakeBareContext()) {
        return 1;
    }
    glFinish();
    std::puts("ready");
    std::fflush(stdout);
    return 0;
}
