// DecodeDib: a whole DIB file in memory to an RgbImage, in two stages (the
// headers, then the pixels), with any failed allocation reported as such.
#include <new>

#include "render/dib/dib_format.h"

std::unique_ptr<RgbImage> DecodeDib(const std::uint8_t* bytes, std::size_t size, DibError& error) {
    const DibBytes file{bytes, bytes != nullptr ? size : 0};
    try {
        DibLayout layout;
        error = ParseDibHeaders(file, layout);
        if (error != DibError::None) {
            return nullptr;
        }
        auto image = std::make_unique<RgbImage>();
        // The limits keep both sides and their product well inside 32 bits.
        image->width = static_cast<std::int32_t>(layout.width);
        image->height = static_cast<std::int32_t>(layout.height);
        image->pixels.assign(static_cast<std::size_t>(layout.width * layout.height * 3), 0);
        const bool runLength = layout.compression == kDibRle8 || layout.compression == kDibRle4;
        error = runLength ? ConvertRunLengthPixels(file, layout, *image)
                          : ConvertUncompressedPixels(file, layout, *image);
        if (error != DibError::None) {
            return nullptr;
        }
        return image;
    } catch (const std::bad_alloc&) {
        error = DibError::OutOfMemory;
        return nullptr;
    }
}
