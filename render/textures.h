// The seven textures of the game: their files read once at start-up and built
// into mipmapped texture objects whose names go into gameState.textures.
#pragma once

#include <memory>

#include "render/dib/dib_reader.h"

// None for a null name or a file that cannot be opened (silently); otherwise
// what ReadDibFile gives.
std::unique_ptr<RgbImage> LoadImageFile(const char* fileName);

// Loads every slot in order; a slot whose file fails keeps 0. True if at least
// one texture was loaded. Needs the rendering context to be current.
bool LoadTextures();
