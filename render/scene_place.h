// Small helpers the scene's drawing shares: placing an object from the
// identity, and binding the texture of a slot.
#pragma once

#include <GL/gl.h>

#include "game/game_state.h"

// Every object is placed from the identity; the matrix stack is never used.
inline void PlaceAt(float x, float y, float z) {
    glLoadIdentity();
    glTranslatef(x, y, z);
}

// A slot whose file failed to load holds 0, the default texture with no image,
// so its object comes out untextured in its colour.
inline void BindSlot(TextureSlot slot) {
    glBindTexture(GL_TEXTURE_2D, TextureOf(slot));
}
