// What the generator makes, in memory, before it is written: the named textures and clips,
// and the icon at each size.
#pragma once

#include <string>
#include <vector>

#include "tools/clips.h"
#include "tools/image.h"

struct NamedTexture {
    std::string path;  // relative to the data folder, as the game opens it
    Image image;
};

struct Assets {
    std::vector<NamedTexture> textures;  // woods and ball first, then the two button faces
    std::vector<NamedClip> clips;
    Image icon;
    std::vector<Image> themeIcons;  // one for each of kThemeIconSizes, in that order
};
