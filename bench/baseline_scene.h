// THE BASELINE: a hand-written copy of the GL calls the game's drawing issues,
// in their order, with fixed values in place of the game's state and nothing
// else around them: no game, no platform, no messages. The frame and start-up
// benchmarks set the game against it. It must stay in step with
// render/renderer_setup.cpp, render/scene.cpp, render/puck.cpp,
// render/scene_shapes.cpp and render/menu_overlay.cpp:
// tests/scene/baseline_scene_test.cpp draws it (its shapes tessellated on every
// call, and compiled once) and the game's frame for the same state and
// compares them pixel for pixel.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>

// What the baseline draws with: its own quadric, made as the game makes its one,
// so GLU tessellates the same spheres and cylinders; and seven texture names
// in the game's slot order (ball, floor, player paddle, computer paddle,
// tunnel, Play Again, Exit).
struct BaselineScene {
    GLUquadric* quadric = nullptr;
    GLuint textures[7] = {};
    float tunnelAngle = 0.0f;
    // The first of the four shapes compiled as SetupRenderer compiles the
    // game's (tunnel, ball, puck top, puck rim); 0 draws them through GLU, as
    // the game did before it compiled them.
    GLuint shapeLists = 0;
};

extern BaselineScene baselineScene;

// The viewport, projection and every piece of fixed state SetupRenderer sets,
// for an 800 x 600 frame; the baseline's quadric made as SetupRenderer makes the
// game's. Textures are the caller's.
void SetBaselineFixedState();
void MakeBaselineQuadric();

// Compiles the baseline's four shapes into lists, as the game compiles its
// own, and returns the first name (0 when no list could be made).
// DrawBaselineScene calls them while baselineScene.shapeLists holds that name.
GLuint CompileBaselineShapes();

// One frame of the scene at a mid-rally moment, from the clear to the last
// paddle, its shapes from the lists or through GLU; then the menu overlay
// settled on Play Again. Neither finishes.
void DrawBaselineScene();
void DrawBaselineMenu();

// The state a frame without the overlay leaves (blending off, depth test on),
// which the next tunnel inherits.
void SetBaselineSceneEndState();
