// ReadDibFile: reads a BMP file whole, decodes it, and tells the player of any
// failure in a box captioned "Error"; loading goes on without the picture.
#include <string>

#include "platform/platform.h"
#include "render/dib/dib_reader.h"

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

}  // namespace

std::unique_ptr<RgbImage> ReadDibFile(const char* fileName) {
    std::vector<std::uint8_t> bytes;
    FileRead read = ReadDataFile(fileName, kDibMaxFileBytes, bytes);
    if (read == FileRead::Done && bytes.empty()) {
        read = FileRead::Unreadable;  // an empty file has nothing to decode
    }
    switch (read) {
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
