// The Play Again / Exit menu drawn over the scene.
#pragma once

// Draws both buttons over the frame at the alphas and glows gameState holds.
void DrawMenuButtons();
