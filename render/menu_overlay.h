// The Play Again / Exit menu drawn over the scene, with its highlight animation.
#pragma once

// Advances the menu animation one step and draws both buttons over the frame.
void DrawMenuOverlay();
