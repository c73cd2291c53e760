// Writes the generated assets into the game's data folder.
#pragma once

#include <string>

#include "tools/assets.h"
#include "tools/byte_writer.h"

// The textures go to OUTPUT_DIR/texture/, the clips and the icon straight into OUTPUT_DIR.
// On failure returns false and says which file and why in `error`.
bool WriteAssets(const Assets& assets, const std::string& outputDir, std::string& error);

// The icon at each size into an icon theme's folders: ICON_DIR/NxN/apps/plimsett.png.
bool WriteThemeIcons(const Assets& assets, const std::string& iconDir, std::string& error);

bool WriteBytes(const std::string& path, const Bytes& bytes, std::string& error);
