// Anti-aliased text through FreeType: a string set in one face becomes a coverage mask.
#pragma once

#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

struct Font {
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
};

// Coverage of each pixel in 0..1, top row first.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<double> coverage;
};

// On failure returns false and says why in `error`.
bool OpenFont(const std::string& path, Font& font, std::string& error);
void CloseFont(Font& font);

// Width of the string's ink in pixels at the given size (pixels per em, across and down).
double MeasureText(Font& font, const std::string& text, int emWidth, int emHeight);

// Sets `text` in a mask of width x height: the ink centred across, and the band from the
// baseline to the capitals' top centred down, so labels with and without descenders line up.
Mask SetText(Font& font, const std::string& text, int emWidth, int emHeight, int width, int height);

double MaskAt(const Mask& mask, int x, int y);
