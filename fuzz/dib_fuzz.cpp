// libFuzzer target: DecodeDib on any bytes. It must never read outside them,
// never crash, and give either none with a reason or a picture whose pixel
// buffer is exactly 3 x width x height bytes.
#include <cstdlib>

#include "render/dib/dib_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DibError error = DibError::None;
    const std::unique_ptr<RgbImage> image = DecodeDib(data, size, error);
    if (image == nullptr) {
        if (error == DibError::None) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    const bool wellFormed = error == DibError::None && image->width > 0 && image->height > 0 &&
                            image->width <= kDibMaxSide && image->height <= kDibMaxSide &&
                            image->pixels.size() == static_cast<std::size_t>(image->width) *
                                                        static_cast<std::size_t>(image->height) * 3;
    if (!wellFormed) {
        std::abort();
    }
    return 0;
}
