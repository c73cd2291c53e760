// What the generator makes, in memory, before it is written: the named textures and clips.
#pragma once

#include <string>
#include <vector>

#include "clips.h"
#include "image.h"

struct NamedTexture {
    std::string path;  // relative to the data folder, as the game opens it
    Image image;
};

struct Assets {
    std::vector<NamedTexture> textures;  // woods and ball first, then the two button faces
    std::vector<NamedClip> clips;
    Image icon;
};
