// The grain of one sawn board: growth rings where the cut meets the log, fibres and pores.
// The floor, the tunnel and the paddle woods are all boards painted with it.
#pragma once

#include <cstdint>

#include "tools/image.h"

struct WoodLook {
    Colour earlywood;    // the light, soft part of a growth ring
    Colour latewood;     // the dark, dense band that closes each ring
    double ringSpacing;  // texels between rings where the cut is square to them
    double fibre;        // strength of the fine streaks along the grain
    double pores;        // strength of the dark flecks (open-pored woods)
};

struct Board {
    double pith;         // across-position of the log's centre, in texels
    double depth;        // distance from the sawn face to the centre, in texels
    double depthSlope;   // how the log tilts out of the face along the board
    double tone;         // brightness of this board (per-board variation)
    std::uint32_t seed;  // its own grain
    int alongPeriod;     // texels after which the grain repeats along the board (0: never)
};

// Colour of the board's face at (along, across), both in texels; `along` follows the grain.
Colour BoardTexel(const WoodLook& look, const Board& board, double along, double across);

// The same averaged over the texel around (along, across), for painting.
Colour BoardSample(const WoodLook& look, const Board& board, double along, double across);

// A board with its figure drawn from `seed`: pith, depth and tone vary from board to board.
Board RandomBoard(std::uint32_t seed, double width, int alongPeriod);
