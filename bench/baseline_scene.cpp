// The baseline's GL calls: the fixed state, the scene and the menu overlay, each
// a copy of the game's own sequence with its values written in.
#include "bench/baseline_scene.h"

// Draws a fixed picture through one shared record that holds the quadric, the texture names and
// the tunnel's angle. The fixed state, the quadric and the textures must be in place before the
// scene is drawn, and the menu goes on top of a finished scene. The drawing functions switch
// blending, depth testing and lighting as they go and rely on what the previous step left, so the
// order of the calls is part of the result.
BaselineScene baselineScene;

namespace {

// These values index baselineScene.textures, so their order must match the order in which the
// caller fills that array, from kBall at 0 to kExit at 6.
enum BaselineSlot : std::size_t {
    kBall,
    kFloor,
    kPlayerPaddle,
    kCpuPaddle,
    kTunnel,
    kPlayAgain,
    kExit,
};

void Bind(BaselineSlot slot) {
    glBindTexture(GL_TEXTURE_2D, baselineScene.textures[slot]);
}

// A sphere with only two slices collapses into a flat disc, and the half turn about the x=y
// diagonal lays it level as the puck's top. The cylinder grows along +z, which the quarter turn
// about x points downwards, so the side hangs 0.3 below the disc: from -1.75 to -2.05 for the
// paddles.
void Puck(float x, float y, float z) {
    glLoadIdentity();
    glTranslatef(x, y, z);
    glRotatef(180.0f, 1.0f, 1.0f, 0.0f);
    gluSphere(baselineScene.quadric, 0.5, 2, 32);
    glLoadIdentity();
    glTranslatef(x, y, z);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    // Widening 0.3f keeps the float's rounding, which a plain double 0.3 would not.
    gluCylinder(baselineScene.quadric, 0.5, 0.5, static_cast<double>(0.3f), 64, 1);
}

void ButtonStrip(float bottom, float top) {
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.5f, top, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.5f, bottom, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.5f, top, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.5f, bottom, 0.0f);
    glEnd();
}

}  // namespace

void SetBaselineFixedState() {
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 800.0 / 600.0, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const GLfloat fog[4] = {0.7f, 0.7f, 0.8f, 0.0f};
    const GLfloat materialAmbient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    const GLfloat half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat lightAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat lightPosition[4] = {0.0f, 0.0f, -11.0f, 1.0f};
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DITHER);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.7f, 0.7f, 0.8f, 1.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogfv(GL_FOG_COLOR, fog);
    // Under GL_EXP2 the density alone sets the fade, and the start and end distances below play no
    // part. At the ball's distance of 11 a surface keeps exp(-(0.05 * 11)^2), about 74% of its
    // colour; at 30, about 11%.
    glFogf(GL_FOG_DENSITY, 0.05f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 10.0f);
    glEnable(GL_FOG);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, materialAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, half);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 10.0f);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, half);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    // The position is transformed by the modelview matrix of this moment, so the identity loaded
    // above fixes the light relative to the eye.
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glEnable(GL_LIGHT0);
    // From here glColor4f supplies the ambient and diffuse material, which is how the colours set
    // while drawing reach lit surfaces.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void MakeBaselineQuadric() {
    baselineScene.quadric = gluNewQuadric();
    gluQuadricNormals(baselineScene.quadric, GLU_SMOOTH);
    // Without this GLU emits no texture coordinates for the spheres and cylinders.
    gluQuadricTexture(baselineScene.quadric, GL_TRUE);
}

void DrawBaselineScene() {
    // The ball halfway down the tunnel and turned; the paddles at their starts.
    constexpr float kBallX = 0.5f;
    constexpr float kBallY = -1.75f;
    constexpr float kBallZ = -11.0f;
    constexpr float kSpinX = 30.0f;
    constexpr float kSpinZ = 20.0f;
    const GLfloat diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);

    // The tunnel rolls as the game's does: the same fill, frame for frame.
    glLoadIdentity();
    glTranslatef(0.0f, -1.75f, -30.0f);
    // The angle lives in the shared record and grows with each call: 2 degrees for the first
    // scene, 4 for the second.
    baselineScene.tunnelAngle += 2.0f;
    glRotatef(baselineScene.tunnelAngle, 0.0f, 0.0f, 1.0f);
    Bind(kTunnel);
    glColor4f(0.75f, 0.75f, 0.75f, 1.0f);
    gluCylinder(baselineScene.quadric, 2.75, 2.75, 30.0, 64, 1);

    glEnable(GL_BLEND);
    // With the test off, depth is not written either. The floor therefore cannot hide the
    // reflected ball drawn below it, nor block the solid objects drawn later.
    glDisable(GL_DEPTH_TEST);

    glLoadIdentity();
    glColor4f(0.75f, 0.75f, 0.75f, 1.0f);
    Bind(kFloor);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(-2.75f, -2.0f, -30.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(2.75f, -2.0f, -30.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(2.75f, -2.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(-2.75f, -2.0f, 0.0f);
    glEnd();

    glDisable(GL_LIGHTING);

    glLoadIdentity();
    // The reflection lies as far below the floor as the ball is above it: the floor is at -2.0 and
    // the ball at -1.75, so the mirror height is -2.25.
    glTranslatef(kBallX, -2.25f, kBallZ);
    glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(kSpinX, 1.0f, 0.0f, 0.0f);
    glRotatef(kSpinZ, 0.0f, 0.0f, 1.0f);
    glColor4f(0.25f, 0.25f, 0.25f, 0.25f);
    Bind(kBall);
    gluSphere(baselineScene.quadric, 0.25, 16, 16);

    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    // Depth testing must be back before the solid ball and paddles, so that they hide one another
    // by distance and not by drawing order.
    glEnable(GL_DEPTH_TEST);

    glLoadIdentity();
    glTranslatef(kBallX, kBallY, kBallZ);
    glRotatef(kSpinX, 1.0f, 0.0f, 0.0f);
    glRotatef(kSpinZ, 0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    Bind(kBall);
    gluSphere(baselineScene.quadric, 0.25, 16, 16);

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    Bind(kPlayerPaddle);
    Puck(0.0f, -1.75f, -5.75f);
    Bind(kCpuPaddle);
    Puck(0.0f, -1.75f, -16.25f);
}

void DrawBaselineMenu() {
    // Play Again settled at full strength with its glow mid-swing, Exit dark.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The buttons share one plane and are each drawn twice, so drawing order alone decides what
    // lies on top.
    glDisable(GL_DEPTH_TEST);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -10.0f);
    glEnable(GL_TEXTURE_2D);
    Bind(kPlayAgain);
    glColor4f(1.0f, 1.0f, 1.0f, 0.75f);
    ButtonStrip(0.5f, 1.5f);
    // The second pass tints the same strip. With an opaque texture, alpha 0.75 and then 0.5 leave
    // 0.25 * 0.5 = 0.125 of the scene showing through; for Exit it is 0.75 * 0.5 = 0.375.
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    ButtonStrip(0.5f, 1.5f);
    Bind(kExit);
    glColor4f(1.0f, 1.0f, 1.0f, 0.25f);
    ButtonStrip(-0.5f, 0.5f);
    glColor4f(0.0f, 0.5f, 0.5f, 0.5f);
    ButtonStrip(-0.5f, 0.5f);
}

// DrawBaselineMenu ends with blending on and depth testing off, and DrawBaselineScene draws its
// tunnel before setting either. Calling this first gives that tunnel the state it would have
// without a menu before it.
void SetBaselineSceneEndState() {
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}
