// Encodes a picture as a 24-bit uncompressed Windows bitmap (file header + 40-byte info header).
#pragma once

#include "tools/byte_writer.h"
#include "tools/image.h"

// Rows are stored bottom row first and padded to 4 bytes, as the format defines;
// `image` must have 3 channels.
Bytes EncodeBmp(const Image& image);
