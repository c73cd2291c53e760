// The generator's in-memory picture: 8-bit channels, top row first, as a person sees it.
// The BMP writer turns it bottom row first; the PNG writer keeps this order.
#pragma once

#include <cstdint>
#include <vector>

struct Colour {
    double r;
    double g;
    double b;
};

struct Image {
    int width = 0;
    int height = 0;
    int channels = 3;  // 3: red, green, blue; 4: with alpha
    std::vector<std::uint8_t> bytes;
};

Image MakeImage(int width, int height, int channels, Colour fill);

// Channels are given in 0..1 and clamped; alpha is ignored on a 3-channel image.
void PutPixel(Image& image, int x, int y, Colour colour, double alpha = 1.0);
Colour GetPixel(const Image& image, int x, int y);

// Lays `colour` over the pixel with the given coverage (0..1).
void BlendPixel(Image& image, int x, int y, Colour colour, double coverage);

// Bilinear sample at texel-space coordinates (pixel centres at +0.5), edges clamped.
Colour SampleBilinear(const Image& image, double x, double y);

// Copies `source` into `target` at (left, top), resampled to width x height.
void DrawScaled(Image& target, const Image& source, int left, int top, int width, int height);

void FillRect(Image& image, int left, int top, int width, int height, Colour colour);

Colour Add(Colour a, Colour b);
Colour Mix(Colour a, Colour b, double t);
Colour Scale(Colour c, double factor);
Colour Multiply(Colour a, Colour b);
double Clamp01(double v);
double SmoothStep(double edge0, double edge1, double x);

// The mean of `paint` at four points spread over the texel centred on (x, y), so edges a
// painter draws come out smooth rather than stair-stepped.
template <typename Paint>
Colour SampleTexel(const Paint& paint, double x, double y) {
    Colour sum{0.0, 0.0, 0.0};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            sum = Add(sum, paint(x - 0.25 + 0.5 * i, y - 0.25 + 0.5 * j));
        }
    }
    return Scale(sum, 0.25);
}
