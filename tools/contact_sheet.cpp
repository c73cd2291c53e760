// A picture for people to check the generated assets by eye: every texture, the button faces
// as the menu shows them, and a waveform plot of every clip.
#include "tools/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tools/button_faces.h"
#include "tools/wav_writer.h"

namespace {

// Lays out one tall RGB sheet, top to bottom: a row of square pictures, the raw button faces
// beside the icon, composed previews of those faces, then a captioned waveform per clip.
// DrawContactSheet works out the row positions before it makes the image, since the sheet's height
// depends on them, then hands pixel positions to helpers that draw straight into the sheet.
// ComposeButton instead returns a picture of its own, which is then copied in. Texture order
// matters: the first five are taken as squares, later ones as button faces.
constexpr int kWidth = 1370;
constexpr int kMargin = 10;
constexpr int kLabelHeight = 22;
constexpr int kPlotHeight = 90;
const Colour kPaper{0.22, 0.22, 0.24};
const Colour kInk{0.92, 0.92, 0.92};
const Colour kFog{0.7, 0.7, 0.8};

// A texture is labelled by its file name alone, without its folder.
std::string FileName(const NamedTexture& texture) {
    return std::filesystem::path(texture.path).filename().string();
}

// SetText centres the ink in its mask, so the 4 spare pixels leave 2 on each side and the text
// starts at left + 2. Blending by coverage keeps the paper visible between letters; pixels beyond
// the sheet are dropped.
void DrawLabel(Image& sheet, Font& font, const std::string& text, int left, int top) {
    constexpr int kEm = 14;
    int width = static_cast<int>(MeasureText(font, text, kEm, kEm)) + 4;
    Mask mask = SetText(font, text, kEm, kEm, width, kLabelHeight);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            BlendPixel(sheet, left + x, top + y, kInk, MaskAt(mask, x, y));
        }
    }
}

// The face over a fogged stretch of tunnel, roughly as the menu composes it: lit to about half
// (the strips face away from the light, so mostly ambient light reaches them), fogged as
// geometry 10 units away, laid at `alpha`, then the glow layer at alpha 0.5.
Image ComposeButton(const Image& face, const Image& backdrop, double alpha, double glow) {
    const int width = 3 * kFaceHeight;
    const double lit = 0.5;
    const double keep = std::exp(-0.25);  // e^-((0.05 * 10)^2)
    Image out = MakeImage(width, kFaceHeight, 3, kFog);
    for (int y = 0; y < kFaceHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            // Width and height are mapped separately, so a face of any proportions is stretched to
            // 3:1.
            Colour texel = SampleBilinear(face, (x + 0.5) * face.width / width,
                                          (y + 0.5) * face.height / kFaceHeight);
            // The column wraps, so a backdrop narrower than the button repeats; rows past its
            // bottom repeat the last one, because GetPixel clamps.
            Colour back = Mix(kFog, GetPixel(backdrop, x % backdrop.width, y), 0.35);
            Colour base = Mix(kFog, Scale(texel, lit), keep);
            // Glow 1 keeps the texel's red whole while green and blue are halved; glow 0 takes the
            // red out before the fog is mixed in.
            Colour tint = Mix(kFog, Scale(Multiply(texel, {glow, 0.5, 0.5}), lit), keep);
            Colour c = Mix(back, base, alpha);
            // At alpha 0.75 the pixel ends up as 0.125 backdrop, 0.375 lit face and 0.5 glow
            // layer.
            PutPixel(out, x, y, Mix(c, tint, 0.5));
        }
    }
    return out;
}

// The icon at half its size, each 2 x 2 block averaged, laid over the sheet by its alpha.
void DrawIcon(Image& sheet, const Image& icon, int left, int top) {
    // Reads the fourth byte of each pixel, so the icon must have 4 channels; unlike GetPixel it
    // does no clamping.
    auto alphaAt = [&](int x, int y) {
        return icon.bytes[(static_cast<std::size_t>(y) * icon.width + x) * 4 + 3] / 255.0;
    };
    for (int y = 0; y < icon.height / 2; ++y) {
        for (int x = 0; x < icon.width / 2; ++x) {
            Colour sum{0.0, 0.0, 0.0};
            double alpha = 0.0;
            for (int k = 0; k < 4; ++k) {
                int sx = 2 * x + k % 2;
                int sy = 2 * y + k / 2;
                // Colours are weighted by alpha so that transparent corner pixels don't darken the
                // edge. With two opaque and two clear pixels, the sum is divided by 2 and laid on
                // at coverage 0.5.
                sum = Add(sum, Scale(GetPixel(icon, sx, sy), alphaAt(sx, sy)));
                alpha += alphaAt(sx, sy);
            }
            // A fully clear block leaves the sheet as it is, and would otherwise divide by zero.
            if (alpha > 0.0) {
                BlendPixel(sheet, left + x, top + y, Scale(sum, 1.0 / alpha), alpha / 4.0);
            }
        }
    }
}

void DrawWaveform(Image& sheet, const NamedClip& clip, int top) {
    const int width = kWidth - 2 * kMargin;
    FillRect(sheet, kMargin, top, width, kPlotHeight, {0.1, 0.1, 0.12});
    const int mid = top + kPlotHeight / 2;
    FillRect(sheet, kMargin, mid, width, 1, {0.35, 0.35, 0.4});
    const std::size_t n = clip.samples.size();
    // Each plot spans its own clip, so the short knocks show their shape too.
    const double perColumn = static_cast<double>(n) / width;
    for (int col = 0; col < width; ++col) {
        // With 4410 samples over 1350 columns, perColumn is about 3.27: column 0 takes samples 0
        // to 2, column 1 samples 3 to 5. A clip shorter than the plot still gives each column one
        // sample, and an empty clip gives none, leaving a flat line.
        auto from = static_cast<std::size_t>(col * perColumn);
        auto to = std::max(from + 1, static_cast<std::size_t>((col + 1) * perColumn));
        // Starting both extremes at 0 makes each bar reach the middle line, even where the samples
        // all have one sign.
        int low = 0;
        int high = 0;
        for (std::size_t i = from; i < std::min(to, n); ++i) {
            low = std::min<int>(low, clip.samples[i]);
            high = std::max<int>(high, clip.samples[i]);
        }
        // Rows grow downwards, so the highest sample gives the upper end: 16384 lands 22 rows
        // above the middle. The extra 1 in the bar's height keeps silence visible as a single row.
        int y0 = mid - high * (kPlotHeight / 2) / 32768;
        int y1 = mid - low * (kPlotHeight / 2) / 32768;
        FillRect(sheet, kMargin + col, y0, 1, y1 - y0 + 1, {0.4, 0.85, 0.5});
    }
}

// The clip must hold at least one sample, because its first and last are read.
std::string ClipCaption(const NamedClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples) {
        // Widened to int because 32768, the magnitude of the lowest sample, doesn't fit in 16
        // bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    char text[160];
    std::snprintf(
        text, sizeof text, "%s   %.0f ms   peak %.1f dBFS   first %d   last %d",
        clip.fileName.c_str(), 1000.0 * static_cast<double>(clip.samples.size()) / kSampleRate,
        20.0 * std::log10(std::max(peak, 1) / 32767.0), clip.samples.front(), clip.samples.back());
    return text;
}

}  // namespace

Image DrawContactSheet(const Assets& assets, Font& font) {
    const int squares = 5;
    const int tile = 256;
    // Here (1370 - 20 - 1280) / 4 gives 17 in whole pixels.
    const int gap = (kWidth - 2 * kMargin - squares * tile) / (squares - 1);
    const int buttonRow = kMargin + kLabelHeight + tile + 8;
    const int shownRow = buttonRow + kLabelHeight + kFaceHeight + 8;
    // Room is kept for two rows of previews, so two button textures fit above the waveforms.
    const int waveRow = shownRow + 2 * (kLabelHeight + kFaceHeight + 8);
    const int height = waveRow +
                       static_cast<int>(assets.clips.size()) * (kLabelHeight + kPlotHeight + 6) +
                       kMargin;
    Image sheet = MakeImage(kWidth, height, 3, kPaper);

    for (int i = 0; i < squares && i < static_cast<int>(assets.textures.size()); ++i) {
        const NamedTexture& t = assets.textures[i];
        int left = kMargin + i * (tile + gap);
        DrawLabel(sheet, font, FileName(t), left, kMargin);
        DrawScaled(sheet, t.image, left, kMargin + kLabelHeight, tile, tile);
    }
    // Read without a size check, so the assets must hold at least five textures.
    const Image& backdrop = assets.textures[squares - 1].image;  // the tunnel behind the menu
    for (int i = squares; i < static_cast<int>(assets.textures.size()); ++i) {
        const NamedTexture& t = assets.textures[i];
        int left = kMargin + (i - squares) * (kFaceWidth + 2 * gap);
        DrawLabel(sheet, font, FileName(t) + " (texture)", left, buttonRow);
        // Drawn at its own size, each sample falls on a pixel centre and the face is copied
        // unblended.
        DrawScaled(sheet, t.image, left, buttonRow + kLabelHeight, t.image.width, t.image.height);

        int top = shownRow + (i - squares) * (kLabelHeight + kFaceHeight + 8);
        DrawLabel(sheet, font,
                  FileName(t) + " as drawn 3:1: selected and glowing, selected, unselected",
                  kMargin, top);
        // Each pair is the face's alpha, then its glow, in the order the caption names them.
        const double looks[3][2] = {{0.75, 1.0}, {0.75, 0.0}, {0.25, 0.0}};
        for (int k = 0; k < 3; ++k) {
            Image shown = ComposeButton(t.image, backdrop, looks[k][0], looks[k][1]);
            int x = kMargin + k * (shown.width + 2 * gap);
            DrawScaled(sheet, shown, x, top + kLabelHeight, shown.width, shown.height);
        }
    }
    const int iconLeft = kWidth - kMargin - assets.icon.width / 2;
    DrawLabel(sheet, font, "plimsett.png (half size)", iconLeft - 60, buttonRow);
    DrawIcon(sheet, assets.icon, iconLeft, buttonRow + kLabelHeight);
    for (std::size_t i = 0; i < assets.clips.size(); ++i) {
        int top = waveRow + static_cast<int>(i) * (kLabelHeight + kPlotHeight + 6);
        DrawLabel(sheet, font, ClipCaption(assets.clips[i]), kMargin, top);
        DrawWaveform(sheet, assets.clips[i], top + kLabelHeight);
    }
    return sheet;
}
