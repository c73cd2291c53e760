// Writes the generated assets into the game's data folder.
#include "tools/asset_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/asset_files.h"
#include "tools/bmp_writer.h"
#include "tools/png_writer.h"
#include "tools/wav_writer.h"

// Turns the in-memory assets into BMP, WAV and PNG files below the given folders. Textures and
// clips are encoded to bytes and pass through WriteBytes, while icons go to WritePng, whose
// message gets the path put in front here. The first failure ends the writing, and files already
// written stay on disk.
bool WriteBytes(const std::string& path, const Bytes& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Kept now because fclose may overwrite errno before the message is built.
    int writeErrno = errno;
    bool closed = std::fclose(file) == 0;
    // fclose flushes buffered bytes, so a full disk may show up only there, after fwrite has
    // reported success.
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

bool WriteAssets(const Assets& assets, const std::string& outputDir, std::string& error) {
    const std::filesystem::path root(outputDir);
    // Textures go first: making a texture's parent folder also makes root, which the clips and the
    // icon below need and do not create.
    for (const NamedTexture& t : assets.textures) {
        const std::filesystem::path file = root / t.path;
        std::error_code made;
        std::filesystem::create_directories(file.parent_path(), made);
        // A folder that already exists sets no error, so a second run into the same place passes.
        if (made) {
            error = "cannot make the folder " + file.parent_path().string() + ": " + made.message();
            return false;
        }
        if (!WriteBytes(file.string(), EncodeBmp(t.image), error)) {
            return false;
        }
    }
    for (const NamedClip& c : assets.clips) {
        if (!WriteBytes((root / c.fileName).string(), EncodeWav(c.samples), error)) {
            return false;
        }
    }
    std::string pngError;
    const std::string iconPath = (root / kIconFile).string();
    if (!WritePng(iconPath, assets.icon, pngError)) {
        error = "cannot write " + iconPath + ": " + pngError;
        return false;
    }
    return true;
}

bool WriteThemeIcons(const Assets& assets, const std::string& iconDir, std::string& error) {
    for (const Image& icon : assets.themeIcons) {
        // The width alone picks the folder, so each icon must be square: 48 pixels wide lands in
        // 48x48/apps.
        const std::filesystem::path path =
            std::filesystem::path(iconDir) / ThemeIconFile(icon.width);
        const std::filesystem::path folder = path.parent_path();
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        if (made) {
            error = "cannot make the folder " + folder.string() + ": " + made.message();
            return false;
        }
        std::string pngError;
        if (!WritePng(path.string(), icon, pngError)) {
            error = "cannot write " + path.string() + ": " + pngError;
            return false;
        }
    }
    return true;
}
