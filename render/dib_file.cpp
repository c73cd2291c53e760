// ReadDibFile: reads a BMP file whole, decodes it, and tells the player of any
// failure in a box captioned "Error"; loading goes on without the picture.
#include <cstdio>
#include <new>
#include <string>

#include "platform/platform.h"
#include "render/dib_reader.h"

namespace {

// Caption "Error", one OK button and no icon, owned by the focused window.
void ShowReadError(const char* text) {
    ShowMessageBox(FocusedWindow(), text, "Error", BoxButtons::Ok, BoxIcon::None);
}

const char* DecodeErrorText(DibError error) {
    switch (error) {
        case DibError::UnknownFormat:
            return "Unknown DIB file format.";
        case DibError::OutOfMemory:
            return "Out of memory.";
        case DibError::ConversionError:
        case DibError::None:
            break;
    }
    return "Image file conversion error.";
}

enum class FileRead { Done, Unreadable, OutOfMemory };

FileRead ReadWholeFile(const char* fileName, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = fileName != nullptr ? std::fopen(fileName, "rb") : nullptr;
    if (file == nullptr) {
        return FileRead::Unreadable;
    }
    FileRead result = FileRead::Done;
    try {
        // Sized once where the file tells its length, so the chunks are not
        // copied again as the buffer grows; the loop still reads to the end.
        if (std::fseek(file, 0, SEEK_END) == 0) {
            const long size = std::ftell(file);
            std::rewind(file);
            if (size > 0) {
                bytes.reserve(static_cast<std::size_t>(size));
            }
        }
        std::uint8_t chunk[16384];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        if (std::ferror(file) != 0 || bytes.empty()) {
            result = FileRead::Unreadable;
        }
    } catch (const std::bad_alloc&) {
        result = FileRead::OutOfMemory;
    }
    std::fclose(file);
    return result;
}

}  // namespace

std::unique_ptr<RgbImage> ReadDibFile(const char* fileName) {
    std::vector<std::uint8_t> bytes;
    switch (ReadWholeFile(fileName, bytes)) {
        case FileRead::Unreadable: {
            // Put together by hand: the name is text, never a format.
            const std::string text = std::string("Failed to open DIB file ") +
                                     (fileName != nullptr ? fileName : "") + ".\n";
            ShowReadError(text.c_str());
            return nullptr;
        }
        case FileRead::OutOfMemory:
            ShowReadError("Out of memory.");
            return nullptr;
        case FileRead::Done:
            break;
    }
    DibError error = DibError::None;
    std::unique_ptr<RgbImage> image = DecodeDib(bytes.data(), bytes.size(), error);
    if (image == nullptr) {
        ShowReadError(DecodeErrorText(error));
    }
    return image;
}
