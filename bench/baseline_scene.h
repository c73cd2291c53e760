// THE BASELINE: a hand-written copy of the GL calls the game's drawing issues,
// in their order, with fixed values in place of the game's state and nothing
// else around them: no game, no platform, no messages. The frame and start-up
// benchmarks set the game against it. It must stay in step with
// render/renderer_setup.cpp, render/scene.cpp, render/puck.cpp and
// render/menu_overlay.cpp: tests/scene/baseline_scene_test.cpp draws it and the
// game's frame for the same state and compares them pixel for pixel.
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
};

extern BaselineScene baselineScene;

// The viewport, projection and every piece of fixed state SetupRenderer sets,
// for an 800 x 600 frame; the baseline's quadric made as SetupRenderer makes the
// game's. Textures are the caller's.
void SetBaselineFixedState();
void MakeBaselineQuadric();

// One frame of the scene at a mid-rally moment, from the clear to the last
// paddle, GLU tessellating every shape on every call; then the menu overlay
// settled on Play Again. Neither finishes.
void DrawBaselineScene();
void DrawBaselineMenu();

// The state a frame without the overlay leaves (blending off, depth test on),
// which the next tunnel inherits.
void SetBaselineSceneEndState();
