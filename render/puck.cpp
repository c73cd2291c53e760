// A paddle drawn as two quadric pieces: a sphere of only two slices, which is
// a flat disc, laid horizontal; and an open cylinder turned to hang downward.
#include "render/puck.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/game_state.h"
#include "render/scene_place.h"

namespace {

// The rim's height is the single-precision 0.3 handed over widened.
constexpr double kRimHeight = static_cast<double>(0.3f);

}  // namespace

void DrawPuck(float x, float y, float z) {
    // Top: two slices put every vertex in the quadric's y-z plane; the half
    // turn about (1, 1, 0) swaps y and x and flips z, laying the disc flat.
    PlaceAt(x, y, z);
    glRotatef(180.0f, 1.0f, 1.0f, 0.0f);
    gluSphere(gameState.quadric, 0.5, 2, 32);

    // Rim: a quarter turn about x points the cylinder's axis straight down.
    PlaceAt(x, y, z);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    gluCylinder(gameState.quadric, 0.5, 0.5, kRimHeight, 64, 1);
}
