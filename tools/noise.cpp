// Deterministic noise for the painters and the synthesiser: an integer hash, wrapping gradient
// noise and its fractal sum. No library random source: the output must be the same every build.
#include "tools/noise.h"

#include <cmath>
#include <numbers>

namespace {

int Wrap(int cell, int period) {
    if (period <= 0) {
        return cell;
    }
    int m = cell % period;
    return m < 0 ? m + period : m;
}

double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// 256 unit gradients evenly round the circle, picked by hash: cheaper than an angle per corner.
struct GradientTable {
    double x[256];
    double y[256];
};

const GradientTable& Gradients() {
    static const GradientTable table = [] {
        GradientTable t{};
        for (int i = 0; i < 256; ++i) {
            t.x[i] = std::cos(2.0 * std::numbers::pi * i / 256.0);
            t.y[i] = std::sin(2.0 * std::numbers::pi * i / 256.0);
        }
        return t;
    }();
    return table;
}

double Corner(int cx, int cy, double dx, double dy, std::uint32_t seed) {
    auto pick = static_cast<int>(
        HashUnit(seed, static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(cy)) * 256.0);
    const GradientTable& g = Gradients();
    return g.x[pick] * dx + g.y[pick] * dy;
}

}  // namespace

std::uint32_t HashU32(std::uint32_t value) {
    // A well-mixed 32-bit integer hash (xorshift-multiply rounds).
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

double HashUnit(std::uint32_t seed, std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = HashU32(seed ^ HashU32(a + 0x9E3779B9u * HashU32(b + 0x632BE5ABu)));
    return h / 4294967296.0;
}

double GradientNoise(double x, double y, int periodX, int periodY, std::uint32_t seed) {
    double fx = std::floor(x);
    double fy = std::floor(y);
    int x0 = static_cast<int>(fx);
    int y0 = static_cast<int>(fy);
    double dx = x - fx;
    double dy = y - fy;
    int ax = Wrap(x0, periodX);
    int bx = Wrap(x0 + 1, periodX);
    int ay = Wrap(y0, periodY);
    int by = Wrap(y0 + 1, periodY);
    double n00 = Corner(ax, ay, dx, dy, seed);
    double n10 = Corner(bx, ay, dx - 1.0, dy, seed);
    double n01 = Corner(ax, by, dx, dy - 1.0, seed);
    double n11 = Corner(bx, by, dx - 1.0, dy - 1.0, seed);
    double u = Fade(dx);
    double v = Fade(dy);
    double top = n00 + (n10 - n00) * u;
    double bottom = n01 + (n11 - n01) * u;
    // Unit gradients give at most sqrt(1/2); scale to about [-1, 1].
    return (top + (bottom - top) * v) * 1.4142135623730951;
}

double FractalNoise(double x, double y, int octaves, int periodX, int periodY, std::uint32_t seed) {
    double sum = 0.0;
    double amplitude = 1.0;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum +=
            amplitude * GradientNoise(x, y, periodX, periodY, seed + static_cast<std::uint32_t>(i));
        total += amplitude;
        amplitude *= 0.5;
        x *= 2.0;
        y *= 2.0;
        periodX *= 2;
        periodY *= 2;
    }
    return sum / total;
}
