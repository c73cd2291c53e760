// plimsett-assets: writes the game's textures, clips and icon into a data folder, and on
// request the icon at every size of the desktop's icon theme and a contact sheet of them for
// people to look at.
//   plimsett-assets OUTPUT_DIR [--icons ICON_DIR] [--contact-sheet PATH]
// Every run writes the same bytes: all noise comes from fixed seeds.
#include <cstdio>
#include <string>

#include "tools/asset_build.h"
#include "tools/asset_output.h"
#include "tools/contact_sheet.h"
#include "tools/png_writer.h"
#include "tools/text_mask.h"

#ifndef PLIMSETT_LABEL_FONT
#define PLIMSETT_LABEL_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "plimsett-assets: %s\n", message.c_str());
    return 1;
}

// OUTPUT_DIR once, and each option at most once, in any order.
bool ParseArguments(int argc, char** argv, std::string& outputDir, std::string& iconDir,
                    std::string& sheetPath) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--contact-sheet" && sheetPath.empty() && i + 1 < argc) {
            sheetPath = argv[++i];
        } else if (arg == "--icons" && iconDir.empty() && i + 1 < argc) {
            iconDir = argv[++i];
        } else if (outputDir.empty() && !arg.empty() && arg[0] != '-') {
            outputDir = arg;
        } else {
            return false;
        }
    }
    return !outputDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::string outputDir;
    std::string iconDir;
    std::string sheetPath;
    if (!ParseArguments(argc, argv, outputDir, iconDir, sheetPath)) {
        return Fail("usage: plimsett-assets OUTPUT_DIR [--icons ICON_DIR] [--contact-sheet PATH]");
    }

    Font font;
    std::string error;
    if (!OpenFont(PLIMSETT_LABEL_FONT, font, error)) {
        return Fail(error);
    }
    Assets assets = BuildAssets(font);
    bool ok = WriteAssets(assets, outputDir, error);
    if (ok && !iconDir.empty()) {
        ok = WriteThemeIcons(assets, iconDir, error);
    }
    if (ok && !sheetPath.empty()) {
        std::string pngError;
        ok = WritePng(sheetPath, DrawContactSheet(assets, font), pngError);
        if (!ok) {
            error = "cannot write " + sheetPath + ": " + pngError;
        }
    }
    CloseFont(font);
    return ok ? 0 : Fail(error);
}
