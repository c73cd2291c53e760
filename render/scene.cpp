// The per-frame scene: the buffers cleared, then the rolling tunnel, the floor,
// the ball's reflection, the ball and the two paddles, each placed from the
// identity and drawn in immediate mode through the one quadric.
#include "render/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/game_state.h"
#include "render/puck.h"
#include "render/scene_place.h"

void ClearFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

void DrawScene() {
    GameState& s = gameState;

    // 1. Light: the rest colour plus this frame's flash, passed unclamped.
    const GLfloat diffuse[4] = {
        static_cast<GLfloat>(0.5 + static_cast<double>(s.flashRed)),
        static_cast<GLfloat>(0.5 + static_cast<double>(s.flashGreen)),
        static_cast<GLfloat>(0.5 + static_cast<double>(s.flashBlue)),
        1.0f,
    };
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);

    // 2. Tunnel: the roll grows before it is used, so the first frame is
    // already turned by 2 degrees. Blending and depth test stay as the
    // previous pass left them.
    PlaceAt(0.0f, -1.75f, -30.0f);
    s.tunnelAngle = static_cast<float>(static_cast<double>(s.tunnelAngle) + 2.0);
    glRotatef(s.tunnelAngle, 0.0f, 0.0f, 1.0f);
    BindSlot(TextureSlot::Tunnel);
    glColor4f(0.75f, 0.75f, 0.75f, 1.0f);
    gluCylinder(s.quadric, 2.75, 2.75, 30.0, 64, 1);

    // 3. The floor and the reflection write no depth, so the ball and the
    // paddles drawn after them always cover them.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);

    // 4. Floor: the texture stretched once, s from 1 at the left edge.
    glLoadIdentity();
    glColor4f(0.75f, 0.75f, 0.75f, 1.0f);
    BindSlot(TextureSlot::Floor);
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

    // 5. The reflection takes its colour unlit.
    glDisable(GL_LIGHTING);

    // 6. Ball reflection: the mirror place below the floor, at a fixed height,
    // turned over and spun with the ball; a quarter-strength, darkened copy.
    PlaceAt(s.ballX, -2.25f, s.ballZ);
    glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(s.spinAngleX, 1.0f, 0.0f, 0.0f);
    glRotatef(s.spinAngleZ, 0.0f, 0.0f, 1.0f);
    glColor4f(0.25f, 0.25f, 0.25f, 0.25f);
    BindSlot(TextureSlot::Ball);
    gluSphere(s.quadric, 0.25, 16, 16);

    // 7. Solid, lit objects from here on; this is also the state the frame ends with.
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    // 8. Ball, turned by the spin of the previous frame.
    PlaceAt(s.ballX, s.ballY, s.ballZ);
    glRotatef(s.spinAngleX, 1.0f, 0.0f, 0.0f);
    glRotatef(s.spinAngleZ, 0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    BindSlot(TextureSlot::Ball);
    gluSphere(s.quadric, 0.25, 16, 16);

    // 9. Player paddle, white.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    BindSlot(TextureSlot::PlayerPaddle);
    DrawPuck(s.playerX, s.playerY, s.playerZ);

    // 10. Computer paddle; the colour stays white.
    BindSlot(TextureSlot::CpuPaddle);
    DrawPuck(s.cpuX, s.cpuY, s.cpuZ);
}
