// The files the generator writes, named in one place: the data folder's (the
// textures and clips by the names game/data_files.h gives them, and the icon)
// and the icon theme's. asset_output.cpp writes to these names, and the build
// takes its list of the generator's outputs from list_assets.cpp, which prints
// them.
#pragma once

#include <string>
#include <vector>

// The icon, in the data folder and at each size in the theme's folders.
inline constexpr const char* kIconFile = "plimsett.png";

// The theme's icon at `size`, from the theme's folder: NxN/apps/plimsett.png.
std::string ThemeIconFile(int size);

// Every file written into the data folder, from that folder.
std::vector<std::string> DataFolderFiles();

// Every file written into the icon theme's folder, from that folder.
std::vector<std::string> ThemeIconFiles();
