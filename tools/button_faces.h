// "PlayAgain.bmp" and "Exit.bmp": the menu's button faces, a dark plate with a pale inlaid
// border and the label in DejaVu Sans Bold.
#pragma once

#include <string>

#include "tools/image.h"
#include "tools/text_mask.h"

// Texture size of a face. The button is drawn 3 wide and 1 high, so the face is squeezed to
// three quarters of its width on screen; everything is drawn widened by 4/3 to stand right.
constexpr int kFaceWidth = 512;
constexpr int kFaceHeight = 128;
constexpr double kFaceStretch = kFaceWidth / (3.0 * kFaceHeight);

// One size for both labels, the largest at which the longer one fits its face.
int LabelEmHeight(Font& font, const std::string& longestLabel);

Image PaintButtonFace(Font& font, const std::string& label, int emHeight);
