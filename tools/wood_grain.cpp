// The grain of one sawn board: growth rings where the cut meets the log, fibres and pores.
#include "tools/wood_grain.h"

#include <cmath>
#include <numbers>

#include "tools/noise.h"

namespace {

// Noise along the board that repeats after `period` texels when asked to, so a board wrapped
// round a cylinder meets itself without a seam.
double AlongNoise(double along, double across, double scaleAlong, double scaleAcross, int octaves,
                  int period, std::uint32_t seed) {
    int cells = 0;
    if (period > 0) {
        cells = static_cast<int>(std::lround(period / scaleAlong));
        scaleAlong = static_cast<double>(period) / cells;
    }
    return FractalNoise(along / scaleAlong, across / scaleAcross, octaves, cells, 0, seed);
}

}  // namespace

Colour BoardTexel(const WoodLook& look, const Board& board, double along, double across) {
    const int period = board.alongPeriod;
    // The log is not straight: its centre wanders and tilts along the board, which bends the
    // rings into the arches of flat-sawn timber.
    double wander = 10.0 * AlongNoise(along, 0.0, 96.0, 1.0, 3, period, board.seed + 11u);
    // On a wrapping board the tilt swings back and forth once round, keeping it seamless.
    double tilt =
        board.depthSlope * (period > 0 ? std::sin(along * (2.0 * std::numbers::pi) / period) *
                                             period / (2.0 * std::numbers::pi)
                                       : along);
    double depth =
        board.depth + tilt + 18.0 * AlongNoise(along, 0.0, 128.0, 1.0, 2, period, board.seed + 23u);
    double dx = across - board.pith - wander;
    double radius = std::sqrt(dx * dx + depth * depth);
    // Rings are not evenly spaced either: some years grew more than others.
    double warp = 0.45 * AlongNoise(along, across, 48.0, 24.0, 3, period, board.seed + 37u);
    double phase = radius / look.ringSpacing + warp;
    double year = std::floor(phase);
    double inRing = phase - year;
    std::uint32_t yearKey = static_cast<std::uint32_t>(year + 4096.0);
    // Each year lays down its own share of latewood and its own darkness.
    double lateShare = 0.3 + 0.3 * HashUnit(board.seed, yearKey);
    double lateDepth = 0.55 + 0.45 * HashUnit(board.seed + 1u, yearKey);
    double late = lateDepth * std::pow(SmoothStep(1.0 - lateShare - 0.25, 0.96, inRing), 1.6) *
                  (1.0 - 0.35 * SmoothStep(0.96, 1.0, inRing));

    // Fibres: fine streaks along the grain, coarse and fine.
    double streak = AlongNoise(along, across, 24.0, 0.9, 2, period, board.seed + 53u);
    double hair = AlongNoise(along, across, 6.0, 0.45, 1, period, board.seed + 59u);
    double pore = AlongNoise(along, across, 3.0, 0.7, 1, period, board.seed + 71u);
    double fleck = SmoothStep(0.45, 0.8, pore) * (0.4 + 0.6 * late);
    // Slow changes of colour over the board: mineral streaks, heart and sap.
    double cloud = AlongNoise(along, across, 90.0, 40.0, 2, period, board.seed + 83u);

    Colour c = Mix(look.earlywood, look.latewood, late);
    double shade =
        board.tone * (1.0 + look.fibre * (streak + 0.5 * hair) + 0.07 * cloud - look.pores * fleck);
    return Scale(c, shade);
}

Colour BoardSample(const WoodLook& look, const Board& board, double along, double across) {
    return SampleTexel([&](double a, double b) { return BoardTexel(look, board, a, b); }, along,
                       across);
}

Board RandomBoard(std::uint32_t seed, double width, int alongPeriod) {
    Board b;
    b.seed = HashU32(seed);
    b.pith = width * (-0.3 + 1.6 * HashUnit(b.seed, 1));
    b.depth = 6.0 + 40.0 * HashUnit(b.seed, 2);
    b.depthSlope = -0.12 + 0.24 * HashUnit(b.seed, 3);
    b.tone = 0.86 + 0.2 * HashUnit(b.seed, 4);
    b.alongPeriod = alongPeriod;
    return b;
}
