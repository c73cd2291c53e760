// Writes the current OpenGL frame to a PNG file, top row first.
#include <GL/gl.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/scripted/scripted_backend.h"

namespace {

// A new file, or a regular one emptied; anything else is refused without
// waiting: O_NONBLOCK makes a FIFO nobody reads fail at once, and one that has
// a reader, like a device, is refused by fstat before a byte goes to it. The
// log's own file, which the script was checked for, is refused here too, in
// case that name has become it since.
std::FILE* OpenRegularForWriting(const std::string& path) {
    int fd = -1;
    do {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status {};
    std::FILE* file = nullptr;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && !IsLogFile(status) &&
        ftruncate(fd, 0) == 0) {
        file = fdopen(fd, "wb");
    }
    if (file == nullptr) {
        close(fd);
    }
    return file;
}

}  // namespace

bool WriteFramePng(const std::string& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

    std::FILE* file = OpenRegularForWriting(path);
    if (file == nullptr) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // GL gives the bottom row first; a negative stride writes it last.
    const png_int_32 stride = -static_cast<png_int_32>(width * 3);
    const int ok = png_image_write_to_stdio(&image, file, 0, pixels.data(), stride, nullptr);
    png_image_free(&image);
    const bool closed = std::fclose(file) == 0;
    return ok != 0 && closed;
}
