// What one frame shows, in the order it is built: the rules advance here, and
// render/ only draws what they left in gameState.
#pragma once

// One frame of the game: clears the buffers, steps the rally unless the menu
// is up, draws the scene and turns the ball.
void RunFrame();

// Advances the menu animation one step and draws both buttons over the frame.
void DrawMenuOverlay();
