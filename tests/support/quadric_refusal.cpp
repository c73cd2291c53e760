// gluNewQuadric defined in the test program itself, so the game's call comes
// here first; GLU's own is the next definition of the name.
#include "tests/support/quadric_refusal.h"

#include <GL/glu.h>
#include <dlfcn.h>

namespace {

bool refusing = false;

}  // namespace

ScopedQuadricRefusal::ScopedQuadricRefusal() {
    refusing = true;
}

ScopedQuadricRefusal::~ScopedQuadricRefusal() {
    refusing = false;
}

extern "C" GLUquadric* gluNewQuadric() {
    if (refusing) {
        return nullptr;
    }
    using NewQuadric = GLUquadric* (*)();
    static const auto real = reinterpret_cast<NewQuadric>(dlsym(RTLD_NEXT, "gluNewQuadric"));
    return real();
}
