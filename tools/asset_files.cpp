// The files the generator writes, named in one place.
#include "tools/asset_files.h"

#include "game/data_files.h"
#include "tools/icon.h"

// Joins the shared texture, clip and icon names into relative paths; size 48 gives
// 48x48/apps/plimsett.png.
std::string ThemeIconFile(int size) {
    const std::string side = std::to_string(size);
    return side + "x" + side + "/apps/" + kIconFile;
}

std::vector<std::string> DataFolderFiles() {
    std::vector<std::string> files(kTextureFiles.begin(), kTextureFiles.end());
    files.insert(files.end(), kClipFiles.begin(), kClipFiles.end());
    files.emplace_back(kIconFile);
    return files;
}

std::vector<std::string> ThemeIconFiles() {
    std::vector<std::string> files;
    // Follows the order of kThemeIconSizes, so the 16x16 path comes first and the 256x256 one
    // last.
    for (const int size : kThemeIconSizes) {
        files.push_back(ThemeIconFile(size));
    }
    return files;
}
