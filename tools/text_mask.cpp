// Anti-aliased text through FreeType: a string set in one face becomes a coverage mask.
#include "tools/text_mask.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct PlacedGlyph {
    int left;  // pixel column of the bitmap's left edge, pen origin at 0
    int top;   // rows above the baseline of the bitmap's top edge
    int width;
    int rows;
    std::vector<std::uint8_t> pixels;
};

// Renders every glyph at its pen position; subpixel pen offsets go in through the transform so
// the spacing is exact rather than rounded glyph by glyph.
std::vector<PlacedGlyph> PlaceGlyphs(Font& font, const std::string& text, int emWidth,
                                     int emHeight) {
    FT_Face face = font.face;
    FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(emWidth), static_cast<FT_UInt>(emHeight));
    std::vector<PlacedGlyph> glyphs;
    FT_Pos pen = 0;  // 26.6 fixed point
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        FT_UInt index = FT_Get_Char_Index(face, ch);
        if (previous != 0 && index != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern);
            pen += kern.x;
        }
        FT_Vector delta{pen & 63, 0};
        FT_Set_Transform(face, nullptr, &delta);
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
            FT_GlyphSlot slot = face->glyph;
            PlacedGlyph g;
            g.left = static_cast<int>(pen >> 6) + slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(slot->bitmap.width);
            g.rows = static_cast<int>(slot->bitmap.rows);
            for (int r = 0; r < g.rows; ++r) {
                const unsigned char* row = slot->bitmap.buffer + r * slot->bitmap.pitch;
                g.pixels.insert(g.pixels.end(), row, row + g.width);
            }
            glyphs.push_back(std::move(g));
            pen += slot->advance.x;
        }
        previous = index;
    }
    FT_Set_Transform(face, nullptr, nullptr);
    return glyphs;
}

// Leftmost and rightmost inked columns, pen origin at 0; both 0 for an empty string.
void InkExtent(const std::vector<PlacedGlyph>& glyphs, int& left, int& right) {
    left = glyphs.empty() ? 0 : glyphs.front().left;
    right = left;
    for (const PlacedGlyph& g : glyphs) {
        left = std::min(left, g.left);
        right = std::max(right, g.left + g.width);
    }
}

}  // namespace

bool OpenFont(const std::string& path, Font& font, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        error = "cannot load the font " + path;
        return false;
    }
    font.library = library;
    font.face = face;
    return true;
}

void CloseFont(Font& font) {
    if (font.face != nullptr) {
        FT_Done_Face(font.face);
    }
    if (font.library != nullptr) {
        FT_Done_FreeType(font.library);
    }
    font = Font{};
}

double MeasureText(Font& font, const std::string& text, int emWidth, int emHeight) {
    int left = 0;
    int right = 0;
    InkExtent(PlaceGlyphs(font, text, emWidth, emHeight), left, right);
    return right - left;
}

Mask SetText(Font& font, const std::string& text, int emWidth, int emHeight, int width,
             int height) {
    Mask mask{width, height, std::vector<double>(static_cast<std::size_t>(width) * height, 0.0)};
    std::vector<PlacedGlyph> glyphs = PlaceGlyphs(font, text, emWidth, emHeight);
    int left = 0;
    int right = 0;
    InkExtent(glyphs, left, right);
    // Cap height of the face, scaled to this size: the height of "H" in the font's units.
    FT_Face face = font.face;
    double capHeight = 0.729 * emHeight;
    if (FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING) == 0) {
        capHeight = static_cast<double>(face->glyph->metrics.height) / 64.0;
    }
    int originX = (width - (right - left)) / 2 - left;
    int baseline = static_cast<int>(std::lround((height + capHeight) / 2.0));
    for (const PlacedGlyph& g : glyphs) {
        for (int r = 0; r < g.rows; ++r) {
            int y = baseline - g.top + r;
            for (int c = 0; c < g.width; ++c) {
                int x = originX + g.left + c;
                if (x < 0 || y < 0 || x >= width || y >= height) {
                    continue;
                }
                double& cell = mask.coverage[static_cast<std::size_t>(y) * width + x];
                cell = std::min(1.0,
                                cell + g.pixels[static_cast<std::size_t>(r) * g.width + c] / 255.0);
            }
        }
    }
    return mask;
}

double MaskAt(const Mask& mask, int x, int y) {
    if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) {
        return 0.0;
    }
    return mask.coverage[static_cast<std::size_t>(y) * mask.width + x];
}
