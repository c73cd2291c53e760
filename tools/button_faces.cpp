// "PlayAgain.bmp" and "Exit.bmp": the menu's button faces, a dark plate with a pale inlaid
// border and the label in DejaVu Sans Bold.
#include "tools/button_faces.h"

#include <algorithm>
#include <cmath>

#include "tools/noise.h"

namespace {

// The face as it is seen: 384 x 128 units for a 512 x 128 texture.
constexpr double kShownWidth = kFaceWidth / kFaceStretch;
constexpr double kShownHeight = kFaceHeight;
constexpr double kBorderInset = 7.0;
constexpr double kBorderWidth = 4.0;
constexpr double kCornerRadius = 20.0;

// Signed distance, in shown units, from the rounded rectangle of the border's outer edge.
double BorderDistance(double u, double v) {
    double halfW = kShownWidth / 2.0 - kBorderInset;
    double halfH = kShownHeight / 2.0 - kBorderInset;
    double qx = std::abs(u - kShownWidth / 2.0) - halfW + kCornerRadius;
    double qy = std::abs(v - kShownHeight / 2.0) - halfH + kCornerRadius;
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - kCornerRadius;
}

// Coverage of a band between distances `from` and `to` (from < to), one shown unit soft.
double Band(double distance, double from, double to) {
    return Clamp01(distance - from + 0.5) * Clamp01(to - distance + 0.5);
}

}  // namespace

int LabelEmHeight(Font& font, const std::string& longestLabel) {
    const double room = kShownWidth - 2.0 * (kBorderInset + kBorderWidth + 30.0);
    int em = 64;
    while (em > 8 &&
           MeasureText(font, longestLabel, static_cast<int>(std::lround(em * kFaceStretch)), em) >
               room * kFaceStretch) {
        --em;
    }
    return em;
}

Image PaintButtonFace(Font& font, const std::string& label, int emHeight) {
    const int emWidth = static_cast<int>(std::lround(emHeight * kFaceStretch));
    Mask text = SetText(font, label, emWidth, emHeight, kFaceWidth, kFaceHeight);
    const Colour plateTop{0.16, 0.20, 0.34};
    const Colour plateBottom{0.04, 0.05, 0.12};
    const Colour border{0.82, 0.86, 0.96};
    const Colour ink{1.0, 0.99, 0.95};
    const Colour shadow{0.01, 0.02, 0.05};

    Image image = MakeImage(kFaceWidth, kFaceHeight, 3, plateBottom);
    for (int y = 0; y < kFaceHeight; ++y) {
        for (int x = 0; x < kFaceWidth; ++x) {
            double u = (x + 0.5) / kFaceStretch;
            double v = y + 0.5;
            Colour c = Mix(plateTop, plateBottom, v / kShownHeight);
            c = Scale(c, 1.0 + 0.06 * FractalNoise(u / 24.0, v / 24.0, 3, 0, 0, 313u));
            double d = BorderDistance(u, v);
            c = Mix(c, border, Band(d, -kBorderWidth, 0.0));
            // A soft drop shadow under the label, down and to the right, keeps its edge crisp
            // when the face is faded over a pale scene.
            double shade = 0.0;
            for (int dy = 1; dy <= 4; ++dy) {
                for (int dx = 0; dx <= 3; ++dx) {
                    shade = std::max(
                        shade, MaskAt(text, x - dx * 4 / 3, y - dy) * (1.0 - 0.15 * (dx + dy)));
                }
            }
            c = Mix(c, shadow, 0.85 * shade);
            c = Mix(c, ink, MaskAt(text, x, y));
            PutPixel(image, x, y, c);
        }
    }
    return image;
}
