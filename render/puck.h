// A paddle: a flat, round top level with the ball's centre and a rim hanging
// down from its edge, drawn with the current colour and texture.
#pragma once

// Draws the puck centred on (x, y, z) through the game's one quadric.
void DrawPuck(float x, float y, float z);
