// The fixed rendering state of the run and the projection that follows the window's size.
#pragma once

// Sets the viewport and the 45-degree perspective for a drawing area of this
// size, and leaves the modelview matrix selected and reset to the identity.
void ResizeView(int width, int height);

// Loads the textures, then sets every piece of state that stays fixed and
// creates the quadric; false (with nothing set) when no texture loads, and
// false (quadric left null) when no quadric can be made.
bool SetupRenderer();
