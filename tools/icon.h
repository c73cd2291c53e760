// "plimsett.png": the desktop icon, a blue ball and a green paddle in a wooden tunnel.
#pragma once

#include "image.h"

constexpr int kIconSize = 128;

// An RGBA picture with rounded, transparent corners.
Image PaintIcon();
