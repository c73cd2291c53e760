// Where things of the world land on the game's 800 x 600 frame under its
// projection (45-degree vertical field of view, aspect 800 / 600, camera at
// the origin looking down -z), worked out as gluProject does, with rows
// counted from the top as in a dumped PNG.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 600;

inline double Focal() {
    return 1.0 / std::tan(45.0 / 2.0 * std::numbers::pi / 180.0);
}
inline double Aspect() {
    return static_cast<double>(kFrameWidth) / kFrameHeight;
}

struct ScreenPoint {
    double x = 0.0;    // pixels from the left edge
    double row = 0.0;  // pixels from the top edge
};

// For points in front of the camera (z < 0).
inline ScreenPoint Project(double x, double y, double z) {
    const double ndcX = Focal() / Aspect() * x / -z;
    const double ndcY = Focal() * y / -z;
    return {(ndcX + 1.0) * kFrameWidth / 2.0, kFrameHeight - (ndcY + 1.0) * kFrameHeight / 2.0};
}

// The radius in pixels that a sphere's outline has at distance -z, near enough
// for telling whether it covers a point.
inline double ProjectedRadius(double radius, double z) {
    return Focal() * radius / -z * kFrameHeight / 2.0;
}

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive

    bool Holds(double x, double row) const {
        return x >= left && x < right && row >= top && row < bottom;
    }
};

// The bounds of an axis-aligned box of the world on the frame, grown by `margin` pixels.
inline PixelRect ProjectedBox(double x0, double x1, double y0, double y1, double z0, double z1,
                              int margin) {
    double left = kFrameWidth, right = 0.0, top = kFrameHeight, bottom = 0.0;
    for (const double x : {x0, x1}) {
        for (const double y : {y0, y1}) {
            for (const double z : {z0, z1}) {
                const ScreenPoint p = Project(x, y, z);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.row);
                bottom = std::max(bottom, p.row);
            }
        }
    }
    return {static_cast<int>(std::floor(left)) - margin, static_cast<int>(std::floor(top)) - margin,
            static_cast<int>(std::ceil(right)) + margin,
            static_cast<int>(std::ceil(bottom)) + margin};
}

// A menu button: 3 wide, 1 high, centred, 10 units ahead; its pixel rectangle,
// shrunk by `inset` pixels on every side (grown for a negative inset).
inline PixelRect ButtonRect(double bottomY, int inset) {
    const ScreenPoint upperLeft = Project(-1.5, bottomY + 1.0, -10.0);
    const ScreenPoint lowerRight = Project(1.5, bottomY, -10.0);
    return {static_cast<int>(std::ceil(upperLeft.x)) + inset,
            static_cast<int>(std::ceil(upperLeft.row)) + inset,
            static_cast<int>(std::floor(lowerRight.x)) - inset,
            static_cast<int>(std::floor(lowerRight.row)) - inset};
}

inline constexpr double kPlayAgainBottom = 0.5;
inline constexpr double kExitBottom = -0.5;

// Whether the pixel sees the floor: its ray meets the plane y = -2 inside the
// floor's rectangle (x within 2.75, z from -30 to the near plane).
inline bool OnFloor(double x, double row) {
    const double dx = ((x + 0.5) / (kFrameWidth / 2.0) - 1.0) * Aspect() / Focal();
    const double dy = (1.0 - (row + 0.5) / (kFrameHeight / 2.0)) / Focal();
    if (dy >= 0.0) {
        return false;
    }
    const double t = -2.0 / dy;
    return std::abs(t * dx) <= 2.75 && -t >= -30.0 && -t <= -0.1;
}
