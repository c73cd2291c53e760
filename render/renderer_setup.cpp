// ResizeView and SetupRenderer: the projection that follows the window's size,
// and the rendering state that stays fixed for the whole run.
#include "render/renderer_setup.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/game_state.h"
#include "render/textures.h"

namespace {

// The light's colours at rest and its place, and the fog colour: single precision.
constexpr GLfloat kLightAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
constexpr GLfloat kLightDiffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr GLfloat kLightSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// w = 1: a positional light, placed in eye coordinates while the modelview is the identity.
constexpr GLfloat kLightPosition[4] = {0.0f, 0.0f, -11.0f, 1.0f};
// The clear colour's red, green and blue, so that distance fades into the background.
constexpr GLfloat kFogColour[4] = {0.7f, 0.7f, 0.8f, 0.0f};

}  // namespace

void ResizeView(int width, int height) {
    if (height == 0) {
        height = 1;  // for the viewport as well as the aspect ratio
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<GLdouble>(width) / static_cast<GLdouble>(height), 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool SetupRenderer() {
    if (!LoadTextures()) {
        return false;  // before any state is touched
    }

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DITHER);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.7f, 0.7f, 0.8f, 1.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // blending itself stays off
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogfv(GL_FOG_COLOR, kFogColour);
    glFogf(GL_FOG_DENSITY, 0.05f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    // Only linear fog uses these; they are set all the same.
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 10.0f);
    glEnable(GL_FOG);
    // Ambient and diffuse hold only until colour material takes them over below.
    const GLfloat materialAmbient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    const GLfloat materialDiffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat materialSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, materialAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, materialDiffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, materialSpecular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 10.0f);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, kLightSpecular);
    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);

    // One quadric for every sphere and cylinder, never freed. GLU gives none
    // when memory runs out, and takes no null anywhere: no scene without it.
    gameState.quadric = gluNewQuadric();
    if (gameState.quadric == nullptr) {
        return false;
    }
    gluQuadricNormals(gameState.quadric, GLU_SMOOTH);
    gluQuadricTexture(gameState.quadric, GL_TRUE);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}
