// The scene's fixed quadric shapes (the tunnel, the ball, the puck's top and
// rim): compiled once into display lists at set-up and drawn from them, or
// tessellated by GLU on every call when no list could be made.
#pragma once

enum class SceneShape : unsigned {
    Tunnel,
    Ball,  // the ball and its reflection
    PuckTop,
    PuckRim,
};

inline constexpr unsigned kSceneShapeCount = 4;

// Compiles every shape, through the game's quadric, into lists of the current
// context and keeps their names in gameState; the lists of an earlier set-up
// in this same context are freed first. Leaves the names 0 (so the frame uses
// GLU) when no list could be made or there is no quadric.
void CompileSceneShapes();

// Draws one shape with the current matrix, colour, texture and switches.
void DrawSceneShape(SceneShape shape);
