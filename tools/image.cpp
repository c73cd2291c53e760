// Pixel access, blending, resampling and the small colour arithmetic the painters share.
#include "tools/image.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint8_t ToByte(double v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0));
}

// Does no bounds check, so callers clip or clamp first. Widening y before multiplying keeps large
// pictures from overflowing int.
std::size_t Offset(const Image& image, int x, int y) {
    return (static_cast<std::size_t>(y) * image.width + x) * image.channels;
}

}  // namespace

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// The edges must differ, as their distance is the divisor. From 0 to 4, x = 1 gives t = 0.25 and a
// result of 0.15625.
double SmoothStep(double edge0, double edge1, double x) {
    double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

Colour Add(Colour a, Colour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

// t is not clamped here; BlendPixel does that itself before calling.
Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(Colour c, double factor) {
    return {c.r * factor, c.g * factor, c.b * factor};
}

Colour Multiply(Colour a, Colour b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}

Image MakeImage(int width, int height, int channels, Colour fill) {
    Image image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.bytes.resize(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // No alpha is passed, so a 4-channel image starts opaque.
            PutPixel(image, x, y, fill);
        }
    }
    return image;
}

void PutPixel(Image& image, int x, int y, Colour colour, double alpha) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return;
    }
    std::uint8_t* p = image.bytes.data() + Offset(image, x, y);
    p[0] = ToByte(colour.r);
    p[1] = ToByte(colour.g);
    p[2] = ToByte(colour.b);
    if (image.channels == 4) {
        p[3] = ToByte(alpha);
    }
}

// Needs a picture of at least one pixel, since clamping to an empty range has no valid result.
Colour GetPixel(const Image& image, int x, int y) {
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    const std::uint8_t* p = image.bytes.data() + Offset(image, x, y);
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

void BlendPixel(Image& image, int x, int y, Colour colour, double coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return;
    }
    // On a 4-channel image this also sets the pixel's alpha to 1, PutPixel's default.
    PutPixel(image, x, y, Mix(GetPixel(image, x, y), colour, Clamp01(coverage)));
}

Colour SampleBilinear(const Image& image, double x, double y) {
    double fx = x - 0.5;
    double fy = y - 0.5;
    // Floor rather than truncation matters left of the first centre: x = 0.25 gives x0 = -1 and tx
    // = 0.75, and both neighbours then clamp to column 0.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    double tx = fx - x0;
    double ty = fy - y0;
    Colour top = Mix(GetPixel(image, x0, y0), GetPixel(image, x0 + 1, y0), tx);
    Colour bottom = Mix(GetPixel(image, x0, y0 + 1), GetPixel(image, x0 + 1, y0 + 1), tx);
    return Mix(top, bottom, ty);
}

void DrawScaled(Image& target, const Image& source, int left, int top, int width, int height) {
    double sx = static_cast<double>(source.width) / width;
    double sy = static_cast<double>(source.height) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Halving 512 pixels to 256 puts the first sample at 1.0, an even mix of columns 0 and
            // 1.
            Colour c = SampleBilinear(source, (x + 0.5) * sx, (y + 0.5) * sy);
            PutPixel(target, left + x, top + y, c);
        }
    }
}

void FillRect(Image& image, int left, int top, int width, int height, Colour colour) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            PutPixel(image, x, y, colour);
        }
    }
}
