// "plimsett.png": the desktop icon, a blue ball and a green paddle in a wooden tunnel, drawn as
// a little perspective scene and anti-aliased by sampling each pixel 4 x 4 times. The scene is
// laid out on a 128-unit square, scaled to the icon's size, so each size is sampled from the
// scene itself rather than scaled down from a larger picture.
#include "tools/icon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kVanishX = 64.0;
constexpr double kVanishY = 54.0;
const Colour kFog{0.7, 0.7, 0.8};

struct Sample {
    Colour colour;
    double alpha;
};

// Fog over `depth` (0 near, 1 at the far end), as the game's exponential-squared fog looks.
Colour Fogged(Colour c, double depth) {
    return Mix(kFog, c, std::exp(-(2.0 * depth) * (2.0 * depth)));
}

Colour TunnelOrFloor(double x, double y) {
    double dx = x - kVanishX;
    double dy = y - kVanishY;
    double r = std::hypot(dx, dy);
    if (r < 1e-6) {
        return kFog;
    }
    // The floor lies a little below the tunnel's axis: a ray meets it before the wall when it
    // points down steeply enough.
    if (dy > 0.09 * r) {
        double depth = std::min(1.0, 6.0 / dy);
        double across = dx / dy;
        double plank = across * 3.0 - std::floor(across * 3.0);
        double seam = plank < 0.06 ? 0.7 : 1.0;
        Colour oak = Scale({0.84, 0.64, 0.40}, seam * (0.92 + 0.08 * std::sin(across * 9.0)));
        return Fogged(oak, depth);
    }
    double depth = std::min(1.0, 9.0 / r);
    double angle = std::atan2(dy, dx) / (2.0 * kPi) * 16.0;
    double stave = angle - std::floor(angle);
    double groove = stave < 0.08 ? 0.55 : 1.0;
    Colour walnut = Scale({0.55, 0.31, 0.18}, groove * (0.9 + 0.1 * std::sin(r * 0.8)));
    return Fogged(walnut, depth);
}

Colour Ball(double x, double y, double cx, double cy, double radius) {
    double nx = (x - cx) / radius;
    double ny = (y - cy) / radius;
    double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    double light = std::max(0.0, -0.45 * nx - 0.55 * ny + 0.70 * nz);
    double grain = 0.5 + 0.5 * std::sin((ny + 0.25 * nx * nx) * 9.0);
    Colour blue = Mix({0.12, 0.32, 0.80}, {0.05, 0.13, 0.45}, 0.5 * grain);
    Colour lit = Scale(blue, 0.35 + 0.85 * light);
    double highlight = std::pow(light, 24.0);
    return Mix(lit, {1.0, 1.0, 1.0}, highlight);
}

Sample Scene(double x, double y) {
    // Rounded corners of the icon itself.
    const double corner = 22.0;
    double qx = std::max(std::abs(x - 64.0) - (64.0 - corner), 0.0);
    double qy = std::max(std::abs(y - 64.0) - (64.0 - corner), 0.0);
    if (std::hypot(qx, qy) > corner) {
        return {{0.0, 0.0, 0.0}, 0.0};
    }
    Colour c = TunnelOrFloor(x, y);
    // The paddle: a puck seen from above and in front, a flat top over a darker rim.
    const double px = 50.0;
    const double py = 100.0;
    const double rx = 30.0;
    const double ry = 10.0;
    const double rim = 7.0;
    double top = std::pow((x - px) / rx, 2.0) + std::pow((y - py) / ry, 2.0);
    double side = std::pow((x - px) / rx, 2.0) + std::pow((y - py - rim) / ry, 2.0);
    bool inBand = std::abs(x - px) < rx && y > py && y < py + rim;
    if (top <= 1.0) {
        c = Mix({0.30, 0.78, 0.32}, {0.18, 0.55, 0.20}, Clamp01((y - py + ry) / (2.0 * ry)));
    } else if (side <= 1.0 || inBand) {
        c = {0.10, 0.36, 0.12};
    }
    const double bx = 72.0;
    const double by = 74.0;
    const double br = 15.0;
    if (std::hypot(x - bx, y - by) <= br) {
        c = Ball(x, y, bx, by, br);
    }
    return {c, 1.0};
}

}  // namespace

Image PaintIcon(int size) {
    constexpr int kSub = 4;
    const double unit = 128.0 / size;
    Image image = MakeImage(size, size, 4, {0.0, 0.0, 0.0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour sum{0.0, 0.0, 0.0};
            double alpha = 0.0;
            for (int j = 0; j < kSub; ++j) {
                for (int i = 0; i < kSub; ++i) {
                    Sample s = Scene((x + (i + 0.5) / kSub) * unit, (y + (j + 0.5) / kSub) * unit);
                    sum = Add(sum, Scale(s.colour, s.alpha));
                    alpha += s.alpha;
                }
            }
            Colour c = alpha > 0.0 ? Scale(sum, 1.0 / alpha) : Colour{0.0, 0.0, 0.0};
            PutPixel(image, x, y, c, alpha / (kSub * kSub));
        }
    }
    return image;
}
