// Encodes samples as a 16-bit PCM mono WAV file (RIFF with a fmt and a data chunk).
#pragma once

#include <vector>

#include "tools/byte_writer.h"

constexpr int kSampleRate = 44100;

Bytes EncodeWav(const std::vector<std::int16_t>& samples);
