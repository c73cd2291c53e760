// The DIB reader's first stage: the file header, the 40- or 12-byte bitmap
// header, the bit-field masks and the colour table, each checked against the
// file's length before it is read.
#include <bit>

#include "render/dib/dib_format.h"

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kCoreHeaderBytes = 12;

bool KnownBitCount(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

bool CompressionFits(std::uint32_t compression, int bitCount) {
    switch (compression) {
        case kDibRgb:
            return true;
        case kDibRle8:
            return bitCount == 8;
        case kDibRle4:
            return bitCount == 4;
        case kDibBitfields:
            return bitCount == 16 || bitCount == 32;
        default:
            return false;
    }
}

// A mask must be one run of bits inside the pixel; an empty one leaves its channel black.
bool MakeChannel(std::uint32_t mask, int bitCount, DibChannel& channel) {
    if (bitCount < 32 && (mask >> bitCount) != 0) {
        return false;
    }
    channel.mask = mask;
    channel.shift = mask == 0 ? 0 : std::countr_zero(mask);
    channel.bits = std::popcount(mask);
    return mask == 0 || std::countl_zero(mask) + channel.bits + channel.shift == 32;
}

// Where the bitmap header lies and what it says of the colour table, found by
// the first steps for the later ones.
struct HeaderPlace {
    bool fileHeader = false;  // the file starts with the 14-byte "BM" header
    std::size_t at = 0;       // the bitmap header's first byte
    std::uint32_t size = 0;   // 40 or 12
    std::uint64_t usedColours = 0;
    std::uint64_t entryBytes = 0;  // of one colour-table entry
};

// The file header, if any, and the bitmap header's size, both wholly in the file.
DibError FindBitmapHeader(const DibBytes& bytes, HeaderPlace& place) {
    place.fileHeader = bytes.size >= 2 && bytes.data[0] == 'B' && bytes.data[1] == 'M';
    if (place.fileHeader) {
        if (!bytes.Holds(0, kFileHeaderBytes)) {
            return DibError::ConversionError;
        }
        place.at = kFileHeaderBytes;
    }
    if (!bytes.Holds(place.at, 4)) {
        return DibError::ConversionError;
    }
    place.size = bytes.U32(place.at);
    if (place.size != kInfoHeaderBytes && place.size != kCoreHeaderBytes) {
        return DibError::UnknownFormat;
    }
    if (!bytes.Holds(place.at, place.size)) {
        return DibError::ConversionError;
    }
    return DibError::None;
}

// The sides, bit count and compression of either header kind.
void ReadBitmapHeader(const DibBytes& bytes, HeaderPlace& place, DibLayout& layout) {
    const std::size_t at = place.at;
    std::int64_t storedHeight = 0;
    if (place.size == kInfoHeaderBytes) {
        layout.width = static_cast<std::int32_t>(bytes.U32(at + 4));
        storedHeight = static_cast<std::int32_t>(bytes.U32(at + 8));
        layout.bitCount = static_cast<int>(bytes.U16(at + 14));
        layout.compression = bytes.U32(at + 16);
        place.usedColours = bytes.U32(at + 32);
        place.entryBytes = 4;
    } else {
        // The core header's sides are 16-bit and unsigned; it has no compression.
        layout.width = bytes.U16(at + 4);
        storedHeight = bytes.U16(at + 6);
        layout.bitCount = static_cast<int>(bytes.U16(at + 10));
        layout.compression = kDibRgb;
        place.entryBytes = 3;
    }
    layout.topDown = storedHeight < 0;
    layout.height = layout.topDown ? -storedHeight : storedHeight;
}

bool IsRunLength(const DibLayout& layout) {
    return layout.compression == kDibRle8 || layout.compression == kDibRle4;
}

// A picture the reader can make, and one within the size limits.
DibError CheckPicture(const DibLayout& layout) {
    if (!KnownBitCount(layout.bitCount) || !CompressionFits(layout.compression, layout.bitCount)) {
        return DibError::ConversionError;
    }
    // Run-length data always runs bottom-up.
    if (layout.width <= 0 || layout.height == 0 || (IsRunLength(layout) && layout.topDown)) {
        return DibError::ConversionError;
    }
    if (layout.width > kDibMaxSide || layout.height > kDibMaxSide ||
        layout.width * layout.height > kDibMaxPixels) {
        return DibError::OutOfMemory;
    }
    return DibError::None;
}

// The channels of 16- and 32-bit pixels: bit-field masks take the three words
// right after the information header, which moves the colour table on.
DibError ReadMasks(const DibBytes& bytes, DibLayout& layout, std::uint64_t& tableAt) {
    std::array<std::uint32_t, 3> masks{};
    if (layout.compression == kDibBitfields) {
        if (!bytes.Holds(tableAt, 12)) {
            return DibError::ConversionError;
        }
        masks = {bytes.U32(tableAt), bytes.U32(tableAt + 4), bytes.U32(tableAt + 8)};
        tableAt += 12;
    } else if (layout.bitCount == 16) {
        masks = {0x7C00, 0x03E0, 0x001F};
    } else if (layout.bitCount == 32) {
        masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }
    for (std::size_t c = 0; c < masks.size(); ++c) {
        if (!MakeChannel(masks[c], layout.bitCount, layout.channels[c])) {
            return DibError::ConversionError;
        }
    }
    return DibError::None;
}

// The colour table, wholly in the file; `tableEnd` is where it stops.
DibError ReadColourTable(const DibBytes& bytes, const HeaderPlace& place, std::uint64_t tableAt,
                         DibLayout& layout, std::uint64_t& tableEnd) {
    std::uint64_t entries = place.usedColours;
    if (entries == 0 && layout.bitCount <= 8) {
        entries = std::uint64_t{1} << layout.bitCount;
    }
    const std::uint64_t tableBytes = entries * place.entryBytes;
    if (!bytes.Holds(tableAt, tableBytes)) {
        return DibError::ConversionError;
    }
    if (layout.bitCount <= 8) {
        // Entries beyond what an index can reach are never looked at.
        const std::uint64_t reachable = std::uint64_t{1} << layout.bitCount;
        layout.palette.resize(entries < reachable ? entries : reachable);
        for (std::size_t i = 0; i < layout.palette.size(); ++i) {
            const std::uint8_t* entry = bytes.data + tableAt + i * place.entryBytes;
            layout.palette[i] = {entry[2], entry[1], entry[0]};
        }
    }
    tableEnd = tableAt + tableBytes;
    return DibError::None;
}

// Where the pixels start, and for an uncompressed picture that all its rows are there.
DibError PlacePixels(const DibBytes& bytes, const HeaderPlace& place, std::uint64_t tableEnd,
                     DibLayout& layout) {
    // A bare DIB's pixels follow its table; a file header says where they start,
    // which cannot be inside the headers or past the end.
    const std::uint64_t pixelOffset = place.fileHeader ? bytes.U32(10) : tableEnd;
    if (pixelOffset < tableEnd || pixelOffset > bytes.size) {
        return DibError::ConversionError;
    }
    layout.pixelOffset = static_cast<std::size_t>(pixelOffset);

    layout.rowBytes = (layout.width * layout.bitCount + 31) / 32 * 4;
    if (!IsRunLength(layout) &&
        !bytes.Holds(layout.pixelOffset,
                     static_cast<std::uint64_t>(layout.rowBytes * layout.height))) {
        return DibError::ConversionError;
    }
    return DibError::None;
}

}  // namespace

DibError ParseDibHeaders(const DibBytes& bytes, DibLayout& layout) {
    HeaderPlace place;
    if (const DibError error = FindBitmapHeader(bytes, place); error != DibError::None) {
        return error;
    }
    ReadBitmapHeader(bytes, place, layout);
    if (const DibError error = CheckPicture(layout); error != DibError::None) {
        return error;
    }
    std::uint64_t tableAt = place.at + place.size;
    if (const DibError error = ReadMasks(bytes, layout, tableAt); error != DibError::None) {
        return error;
    }
    std::uint64_t tableEnd = 0;
    if (const DibError error = ReadColourTable(bytes, place, tableAt, layout, tableEnd);
        error != DibError::None) {
        return error;
    }
    return PlacePixels(bytes, place, tableEnd, layout);
}
