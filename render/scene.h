// The per-frame scene: clear, the rally step, the drawing, the ball's spin.
#pragma once

// One frame of the game: clears the buffers, steps the rally unless the menu
// is up, draws the scene and turns the ball.
void RunFrame();
