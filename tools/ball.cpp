// "BlueGrain.bmp": the ball's skin, a blue-stained swirling grain that wraps round the sphere.
#include "tools/ball.h"

#include <cmath>

#include "tools/noise.h"

namespace {

constexpr int kSize = 256;
constexpr int kCells = 4;  // noise cells across the width; the width wraps round the ball
constexpr std::uint32_t kSeed = 77u;

Colour GrainAt(double x, double y) {
    const Colour pale{0.26, 0.48, 0.92};
    const Colour deep{0.03, 0.10, 0.40};
    double u = x / kSize * kCells;
    double v = y / kSize * kCells;
    // Rings round the ball, bent by a broad swirl and a finer wobble: the figure of a turned
    // ball of stained wood.
    double swirl = FractalNoise(u, v * 0.7, 2, kCells, 0, kSeed);
    double wobble = FractalNoise(u * 2.0, v * 2.0, 2, kCells * 2, 0, kSeed + 9u);
    double phase = v * 3.0 + 1.2 * swirl + 0.2 * wobble;
    double year = std::floor(phase);
    double ring = phase - year;
    double strength = 0.6 + 0.4 * HashUnit(kSeed, static_cast<std::uint32_t>(year + 64.0));
    double late = 0.85 * strength * std::pow(SmoothStep(0.45, 0.97, ring), 2.0) *
                  (1.0 - 0.3 * SmoothStep(0.97, 1.0, ring));
    double fibre = FractalNoise(u * 2.0, v * 40.0, 2, kCells * 2, 0, kSeed + 21u);
    double cloud = FractalNoise(u * 0.5, v * 0.5, 2, kCells / 2, 0, kSeed + 33u);
    Colour c = Mix(pale, deep, late);
    return Scale(c, 1.0 + 0.14 * fibre + 0.1 * cloud);
}

}  // namespace

Image PaintBlueGrain() {
    Image image = MakeImage(kSize, kSize, 3, {0.0, 0.0, 0.0});
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            PutPixel(image, x, y, SampleTexel(GrainAt, x + 0.5, y + 0.5));
        }
    }
    return image;
}
