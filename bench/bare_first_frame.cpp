// The like-for-like baseline of start-up: a process that makes the same offscreen
// context, builds the same seven mipmapped textures from the same files, sets
// the same fixed state and draws the same first frame (the scene with the menu
// up) with the baseline's GL calls, finishes, says "ready" and exits (and
// "context" on the way, once the context is current). What the
// headless game takes beyond this is the game's own start-up.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/bare_egl.h"
#include "bench/baseline_scene.h"
#include "game/data_files.h"

namespace {

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Only what the generated textures are: 24 bits, the information header,
// bottom-up rows; their pixels turned to packed red, green, blue.
bool BuildTexture(const char* fileName, GLuint& name) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return false;
    }
    std::fseek(file, 0, SEEK_END);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(std::ftell(file), 0L)));
    std::rewind(file);
    const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!read || bytes.size() < 54 || bytes[28] != 24) {
        return false;
    }
    const std::uint32_t offset = LittleEndian(bytes, 10);
    const std::uint32_t width = LittleEndian(bytes, 18);
    const std::uint32_t height = LittleEndian(bytes, 22);
    const std::size_t rowBytes = (width * 3 + 3) / 4 * 4;
    if (bytes.size() < offset + rowBytes * height) {
        return false;
    }
    std::vector<std::uint8_t> pixels(std::size_t{width} * height * 3);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = bytes.data() + offset + y * rowBytes;
        std::uint8_t* out = pixels.data() + y * width * 3;
        for (std::size_t x = 0; x < width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, static_cast<GLint>(width), static_cast<GLint>(height),
                      GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return true;
}

}  // namespace

int main() {
    if (!MakeBareContext()) {
        return 1;
    }
    std::puts("context");  // the benchmark splits its figure here, as at the game's make-current
    std::fflush(stdout);
    for (std::size_t slot = 0; slot < 7; ++slot) {
        if (!BuildTexture(kTextureFiles[slot], baselineScene.textures[slot])) {
            std::fprintf(stderr, "cannot read %s\n", kTextureFiles[slot]);
            return 1;
        }
    }
    SetBaselineFixedState();
    MakeBaselineQuadric();
    DrawBaselineScene();
    DrawBaselineMenu();
    glFinish();
    std::puts("ready");
    std::fflush(stdout);
    return 0;
}
