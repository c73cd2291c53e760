// "plimsett.png": the desktop icon, a blue ball and a green paddle in a wooden tunnel.
#pragma once

#include "tools/image.h"

constexpr int kIconSize = 256;  // the data folder's copy, and the largest the desktop installs
// The sizes the desktop's icon theme is given, each painted at its own size.
constexpr int kThemeIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// An RGBA picture of `size` x `size` pixels with rounded, transparent corners.
Image PaintIcon(int size);
