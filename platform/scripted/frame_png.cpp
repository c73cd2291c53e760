// Writes the current OpenGL frame to a PNG file, top row first.
#include <GL/gl.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/scripted/scripted_backend.h"

bool WriteFramePng(const std::string& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // GL gives the bottom row first; a negative stride writes it last.
    const png_int_32 stride = -static_cast<png_int_32>(width * 3);
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), stride, nullptr);
    png_image_free(&image);
    return ok != 0;
}
