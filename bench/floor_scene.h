// THE FLOOR: a hand-written copy of the GL calls the game's drawing issues,
// in their order, with fixed values in place of the game's state and nothing
// else around them: no game, no platform, no messages. The frame and start-up
// benchmarks set the game against it. Keep it in step with
// render/renderer_setup.cpp, render/scene.cpp, render/puck.cpp,
// render/scene_shapes.cpp and render/menu_overlay.cpp.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>

// What the floor draws with: its own quadric, made as the game makes its one,
// so GLU tessellates the same spheres and cylinders; and seven texture names
// in the game's slot order (ball, floor, player paddle, computer paddle,
// tunnel, Play Again, Exit).
struct FloorScene {
    GLUquadric* quadric = nullptr;
    GLuint textures[7] = {};
    float tunnelAngle = 0.0f;
    // The first of the four shapes compiled as SetupRenderer compiles the
    // game's (tunnel, ball, puck top, puck rim); 0 draws them through GLU, as
    // the game did before it compiled them.
    GLuint shapeLists = 0;
};

extern FloorScene floorScene;

// The viewport, projection and every piece of fixed state SetupRenderer sets,
// for an 800 x 600 frame; the floor's quadric made as SetupRenderer makes the
// game's. Textures are the caller's.
void SetFloorFixedState();
void MakeFloorQuadric();

// Compiles the floor's four shapes into lists, as the game compiles its own,
// and returns the first name (0 when no list could be made). DrawFloorScene
// calls them while floorScene.shapeLists holds that name.
GLuint CompileFloorShapes();

// One frame of the scene at a mid-rally moment, from the clear to the last
// paddle, its shapes from the lists or through GLU; then the menu overlay
// settled on Play Again. Neither finishes.
void DrawFloorScene();
void DrawFloorMenu();

// The state a frame without the overlay leaves (blending off, depth test on),
// which the next tunnel inherits.
void SetFloorSceneEndState();
