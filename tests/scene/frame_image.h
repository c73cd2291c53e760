// Frames as the tests look at them: 8-bit RGB pixels, top row first, read
// from a dumped PNG or from the current OpenGL frame.
#pragma once

#include <string>
#include <vector>

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    bool operator==(const Rgb&) const = default;
};

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows top first, packed

    bool Empty() const { return rgb.empty(); }
    Rgb At(int x, int row) const;
};

// The PNG at `path`; empty when it cannot be read.
FrameImage ReadPng(const std::string& path);

// The current OpenGL back buffer, width x height from the lower left corner.
FrameImage ReadGlFrame(int width, int height);

// The mean colour over the pixels of a rectangle (half-open in both directions).
struct MeanRgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};
MeanRgb MeanOver(const FrameImage& image, int left, int top, int right, int bottom);
