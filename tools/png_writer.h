// Writes a picture (RGB or RGBA) to a PNG file through libpng.
#pragma once

#include <string>

#include "tools/image.h"

// On failure returns false and says why in `error`.
bool WritePng(const std::string& path, const Image& image, std::string& error);
