// A picture for people to check the generated assets by eye: every texture, the button faces
// as the menu shows them, and a waveform plot of every clip.
#pragma once

#include "tools/assets.h"
#include "tools/text_mask.h"

Image DrawContactSheet(const Assets& assets, Font& font);
