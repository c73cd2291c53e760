// Deterministic noise for the painters and the synthesiser: an integer hash, gradient noise
// that can wrap around (so textures on cylinders and spheres have no seam), and its fractal sum.
#pragma once

#include <cstdint>

std::uint32_t HashU32(std::uint32_t value);

// A hash of the inputs mapped to [0, 1).
double HashUnit(std::uint32_t seed, std::uint32_t a, std::uint32_t b = 0);

// Gradient noise in about [-1, 1]; it repeats every `periodX` lattice cells along x
// (0: never) and every `periodY` along y.
double GradientNoise(double x, double y, int periodX, int periodY, std::uint32_t seed);

// Sum of `octaves` layers, each twice the frequency and half the amplitude of the last,
// normalised to about [-1, 1]; the periods double with the frequency.
double FractalNoise(double x, double y, int octaves, int periodX, int periodY, std::uint32_t seed);
