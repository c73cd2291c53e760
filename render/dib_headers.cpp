// The DIB reader's first stage: the file header, the 40- or 12-byte bitmap
// header, the bit-field masks and the colour table, each checked against the
// file's length before it is read.
#include <bit>

#include "render/dib_format.h"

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

}  // namespace

DibError ParseDibHeaders(const DibBytes& bytes, DibLayout& layout) {
    const bool fileHeader = bytes.size >= 2 && bytes.data[0] == 'B' && bytes.data[1] == 'M';
    std::size_t headerAt = 0;
    if (fileHeader) {
        if (!bytes.Holds(0, kFileHeaderBytes)) {
            return DibError::ConversionError;
        }
        headerAt = kFileHeaderBytes;
    }
    if (!bytes.Holds(headerAt, 4)) {
        return DibError::ConversionError;
    }
    const std::uint32_t headerSize = bytes.U32(headerAt);
    if (headerSize != kInfoHeaderBytes && headerSize != kCoreHeaderBytes) {
        return DibError::UnknownFormat;
    }
    if (!bytes.Holds(headerAt, headerSize)) {
        return DibError::ConversionError;
    }

    std::int64_t storedHeight = 0;
    std::uint64_t usedColours = 0;
    std::uint64_t entryBytes = 0;
    if (headerSize == kInfoHeaderBytes) {
        layout.width = static_cast<std::int32_t>(bytes.U32(headerAt + 4));
        storedHeight = static_cast<std::int32_t>(bytes.U32(headerAt + 8));
        layout.bitCount = static_cast<int>(bytes.U16(headerAt + 14));
        layout.compression = bytes.U32(headerAt + 16);
        usedColours = bytes.U32(headerAt + 32);
        entryBytes = 4;
    } else {
        // The core header's sides are 16-bit and unsigned; it has no compression.
        layout.width = bytes.U16(headerAt + 4);
        storedHeight = bytes.U16(headerAt + 6);
        layout.bitCount = static_cast<int>(bytes.U16(headerAt + 10));
        layout.compression = kDibRgb;
        entryBytes = 3;
    }
    layout.topDown = storedHeight < 0;
    layout.height = layout.topDown ? -storedHeight : storedHeight;

    if (!KnownBitCount(layout.bitCount) || !CompressionFits(layout.compression, layout.bitCount)) {
        return DibError::ConversionError;
    }
    // Run-length data always runs bottom-up.
    const bool runLength = layout.compression == kDibRle8 || layout.compression == kDibRle4;
    if (layout.width <= 0 || layout.height == 0 || (runLength && layout.topDown)) {
        return DibError::ConversionError;
    }
    if (layout.width > kDibMaxSide || layout.height > kDibMaxSide ||
        layout.width * layout.height > kDibMaxPixels) {
        return DibError::OutOfMemory;
    }

    // Bit-field masks take the three words right after the information header.
    std::uint64_t tableAt = headerAt + headerSize;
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

    std::uint64_t entries = usedColours;
    if (entries == 0 && layout.bitCount <= 8) {
        entries = std::uint64_t{1} << layout.bitCount;
    }
    const std::uint64_t tableBytes = entries * entryBytes;
    if (!bytes.Holds(tableAt, tableBytes)) {
        return DibError::ConversionError;
    }
    if (layout.bitCount <= 8) {
        // Entries beyond what an index can reach are never looked at.
        const std::uint64_t reachable = std::uint64_t{1} << layout.bitCount;
        layout.palette.resize(entries < reachable ? entries : reachable);
        for (std::size_t i = 0; i < layout.palette.size(); ++i) {
            const std::uint8_t* entry = bytes.data + tableAt + i * entryBytes;
            layout.palette[i] = {entry[2], entry[1], entry[0]};
        }
    }

    // A bare DIB's pixels follow its table; a file header says where they start,
    // which cannot be inside the headers or past the end.
    const std::uint64_t tableEnd = tableAt + tableBytes;
    const std::uint64_t pixelOffset = fileHeader ? bytes.U32(10) : tableEnd;
    if (pixelOffset < tableEnd || pixelOffset > bytes.size) {
        return DibError::ConversionError;
    }
    layout.pixelOffset = static_cast<std::size_t>(pixelOffset);

    layout.rowBytes = (layout.width * layout.bitCount + 31) / 32 * 4;
    if (!runLength && !bytes.Holds(layout.pixelOffset,
                                   static_cast<std::uint64_t>(layout.rowBytes * layout.height))) {
        return DibError::ConversionError;
    }
    return DibError::None;
}
