// LoadImageFile and LoadTextures: the existence test before each read, then one
// mipmapped texture object per slot, in slot order.
#include "render/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/data_files.h"
#include "game/game_state.h"
#include "platform/platform.h"

std::unique_ptr<RgbImage> LoadImageFile(const char* fileName) {
    if (fileName == nullptr) {
        return nullptr;
    }
    // Only whether the file is there: a missing file is no error worth a box.
    // The test never waits, so a FIFO here reaches the reader, which refuses it.
    if (!DataFileOpens(fileName)) {
        return nullptr;
    }
    return ReadDibFile(fileName);
}

bool LoadTextures() {
    bool loaded = false;
    for (std::size_t slot = 0; slot < kTextureSlotCount; ++slot) {
        std::unique_ptr<RgbImage> image = LoadImageFile(kTextureFiles[slot]);
        if (image == nullptr) {
            continue;
        }
        loaded = true;
        GLuint& name = TextureOf(static_cast<TextureSlot>(slot));
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        // Rows are packed, 3 x width bytes each: any width uploads as it is.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Its result is not looked at: a texture whose upload fails still counts.
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE,
                          image->pixels.data());
        image.reset();  // the pixel buffer, then the record
    }
    return loaded;
}
