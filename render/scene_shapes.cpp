// The scene's quadric shapes as display lists, with GLU's own calls as the
// fallback: both draw the same vertices, so the picture is the same.
#include "render/scene_shapes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/game_state.h"

namespace {

// The rim's height is the single-precision 0.3 handed over widened.
constexpr double kRimHeight = static_cast<double>(0.3f);

// GLU's call for each shape; a list records exactly this call.
void TessellateShape(SceneShape shape) {
    GLUquadric* const quadric = gameState.quadric;
    switch (shape) {
        case SceneShape::Tunnel:
            gluCylinder(quadric, 2.75, 2.75, 30.0, 64, 1);
            break;
        case SceneShape::Ball:
            gluSphere(quadric, 0.25, 16, 16);
            break;
        case SceneShape::PuckTop:
            gluSphere(quadric, 0.5, 2, 32);
            break;
        case SceneShape::PuckRim:
            gluCylinder(quadric, 0.5, 0.5, kRimHeight, 64, 1);
            break;
    }
}

// Mesa 22.3 frees a list's table of draws, when the list goes with its
// context, only if the draws differ in kind; GLU's spheres are a quad strip a
// stack, so theirs would be lost. A triangle of no area after the shape makes
// the kinds differ. It draws nothing, and its corners take the current normal
// and texture coordinate, so the list leaves them as the shape alone does.
void CloseWithEmptyTriangle() {
    glBegin(GL_TRIANGLES);
    for (int corner = 0; corner < 3; ++corner) {
        glVertex3f(0.0f, 0.0f, 0.0f);
    }
    glEnd();
}

}  // namespace

void CompileSceneShapes() {
    GameState& s = gameState;
    // Names kept from a context that is gone name nothing in this one: only
    // lists that exist here are an earlier set-up's to free.
    if (s.shapeLists != 0 && glIsList(s.shapeLists) == GL_TRUE) {
        glDeleteLists(s.shapeLists, kSceneShapeCount);
    }
    s.shapeLists = 0;
    if (s.quadric == nullptr) {
        return;
    }
    const GLuint first = glGenLists(kSceneShapeCount);
    if (first == 0) {
        return;
    }
    for (unsigned i = 0; i < kSceneShapeCount; ++i) {
        glNewList(first + i, GL_COMPILE);
        TessellateShape(static_cast<SceneShape>(i));
        CloseWithEmptyTriangle();
        glEndList();
    }
    s.shapeLists = first;
}

void DrawSceneShape(SceneShape shape) {
    if (gameState.shapeLists == 0) {
        TessellateShape(shape);
        return;
    }
    glCallList(gameState.shapeLists + static_cast<GLuint>(shape));
}
