// The per-frame scene: the buffers cleared, then everything in play drawn.
#pragma once

// The frame's first GL calls: clears the colour and depth buffers and resets
// the modelview matrix.
void ClearFrame();

// Draws the tunnel, the floor, the ball's reflection, the ball and the two
// paddles from gameState. The tunnel's roll grows by its 2 degrees here, as
// it is drawn; nothing else of the state changes.
void DrawScene();
