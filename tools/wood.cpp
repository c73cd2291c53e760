// The three woods of the scene: the floor's planks, the tunnel's staves and the paddles' wood.
#include "tools/wood.h"

#include <algorithm>
#include <cmath>

#include "tools/noise.h"
#include "tools/wood_grain.h"

namespace {

constexpr int kSize = 256;

// Darkening of a seam between two boards, `distance` texels from its centre line; `darkness`
// is the share of light the seam's middle takes away.
double SeamShade(double distance, double halfWidth, double darkness) {
    return 1.0 - darkness * (1.0 - SmoothStep(halfWidth, halfWidth + 1.0, distance));
}

}  // namespace

Image PaintFloorPlanks() {
    const WoodLook oak{{0.88, 0.70, 0.47}, {0.62, 0.42, 0.24}, 6.0, 0.14, 0.18};
    constexpr int kPlanks = 6;
    constexpr int kJoints = 3;  // butt joints per plank over the floor's length
    Image image = MakeImage(kSize, kSize, 3, {0, 0, 0});
    for (int plank = 0; plank < kPlanks; ++plank) {
        int left = plank * kSize / kPlanks;
        int right = (plank + 1) * kSize / kPlanks;
        // Stagger the joints from plank to plank, as a floor layer would.
        double offset = kSize * HashUnit(5001u, static_cast<std::uint32_t>(plank));
        for (int y = 0; y < kSize; ++y) {
            double run = std::fmod(y + offset, static_cast<double>(kSize) / kJoints);
            int piece = static_cast<int>(std::floor((y + offset) * kJoints / kSize));
            Board board =
                RandomBoard(static_cast<std::uint32_t>(plank * 16 + piece) + 100u, right - left, 0);
            double jointDistance = std::min(run, kSize / static_cast<double>(kJoints) - run);
            for (int x = left; x < right; ++x) {
                double across = x - left + 0.5;
                Colour c = BoardSample(oak, board, y + 0.5 + 37.0 * piece, across);
                double edge = std::min(across, right - left - across);
                c = Scale(c, SeamShade(edge, 0.3, 0.75) * SeamShade(jointDistance, 0.0, 0.75));
                PutPixel(image, x, y, c);
            }
        }
    }
    return image;
}

Image PaintTunnelStaves() {
    // Cherry, lighter than it looks in the game: the tunnel's inside only gets ambient light.
    const WoodLook cherry{{0.86, 0.55, 0.35}, {0.55, 0.29, 0.16}, 4.0, 0.16, 0.10};
    constexpr int kStaves = 16;
    constexpr int kStaveWidth = kSize / kStaves;
    Image image = MakeImage(kSize, kSize, 3, {0, 0, 0});
    for (int stave = 0; stave < kStaves; ++stave) {
        Board board = RandomBoard(static_cast<std::uint32_t>(stave) + 900u, kStaveWidth, 0);
        // Staves are split from the log along its radius: the rings cross the face square,
        // as straight close lines, with the log's centre well off to one side.
        double side = HashUnit(board.seed, 5) < 0.5 ? -1.0 : 1.0;
        board.pith = kStaveWidth * (0.5 + side * (2.0 + 3.0 * HashUnit(board.seed, 6)));
        board.depth *= 0.3;
        board.tone = 0.78 + 0.32 * HashUnit(board.seed, 7);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kStaveWidth; ++x) {
                double across = x + 0.5;
                Colour c = BoardSample(cherry, board, y + 0.5, across);
                // A dark groove between staves, with a lit lip on its right-hand side.
                double groove = SeamShade(std::min(across, kStaveWidth - across), 0.4, 0.55);
                double lip = across < 3.0 && across > 1.0 ? 1.12 : 1.0;
                PutPixel(image, stave * kStaveWidth + x, y, Scale(c, groove * lip));
            }
        }
    }
    return image;
}

Image PaintPaddleWood(Colour stain) {
    // A pale, fine-ringed wood, so the stain's colour carries and the rings show through it.
    const WoodLook maple{{0.97, 0.92, 0.83}, {0.60, 0.47, 0.33}, 7.0, 0.16, 0.0};
    Board board = RandomBoard(4242u, kSize, kSize);
    board.pith = kSize * 0.5;
    board.depth = 30.0;
    Image image = MakeImage(kSize, kSize, 3, {0, 0, 0});
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The grain runs along x, which wraps round the paddle's rim.
            Colour c = BoardSample(maple, board, x + 0.5, y + 0.5);
            PutPixel(image, x, y, Multiply(c, stain));
        }
    }
    return image;
}
