// Reading frames back for the scene tests: libpng's simplified reader for
// dumped PNGs, glReadPixels for the live frame.
#include "tests/scene/frame_image.h"

#include <GL/gl.h>
#include <png.h>

#include <cstddef>
#include <cstring>

// The coordinates are not checked, so callers must keep x and row inside the image. At width 4,
// pixel x = 1 of row 2 starts at byte (2 * 4 + 1) * 3 = 27.
Rgb FrameImage::At(int x, int row) const {
    const std::size_t at = (static_cast<std::size_t>(row) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

FrameImage ReadPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return {};
    }
    // Set between the two read calls: the first fills in the file's own format, and this one makes
    // the second convert to three bytes a pixel. PNG_IMAGE_SIZE below depends on it too.
    png.format = PNG_FORMAT_RGB;
    FrameImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return {};
    }
    return image;
}

FrameImage ReadGlFrame(int width, int height) {
    FrameImage image;
    image.width = width;
    image.height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> bottomFirst(rowBytes * height);
    // The default alignment of 4 would pad a 303-byte row to 304 and run past the packed buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
    image.rgb.resize(bottomFirst.size());
    for (int row = 0; row < height; ++row) {
        // OpenGL returns the bottom row first, so with height 480 row 0 is copied from row 479.
        std::memcpy(&image.rgb[row * rowBytes], &bottomFirst[(height - 1 - row) * rowBytes],
                    rowBytes);
    }
    return image;
}

MeanRgb MeanOver(const FrameImage& image, int left, int top, int right, int bottom) {
    MeanRgb mean;
    double count = 0.0;
    for (int row = top; row < bottom; ++row) {
        for (int x = left; x < right; ++x) {
            const Rgb pixel = image.At(x, row);
            mean.r += pixel.r;
            mean.g += pixel.g;
            mean.b += pixel.b;
            count += 1.0;
        }
    }
    // An empty rectangle leaves the mean at zero instead of dividing by zero.
    if (count > 0.0) {
        mean.r /= count;
        mean.g /= count;
        mean.b /= count;
    }
    return mean;
}
