// "plimsett.png": the desktop icon, a blue ball and a green paddle in a wooden tunnel.
#pragma once

#include "image.h"

constexpr int kIconSize = 256;  // the size the desktop installs it at

// An RGBA picture with rounded, transparent corners.
Image PaintIcon();
