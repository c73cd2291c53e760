// Encodes samples as a 16-bit PCM mono WAV file (RIFF with a fmt and a data chunk).
#include "tools/wav_writer.h"

Bytes EncodeWav(const std::vector<std::int16_t>& samples) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBitsPerSample = 16;
    constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

    Bytes out;
    out.reserve(44 + dataSize);
    AppendTag(out, "RIFF");
    AppendU32(out, 36 + dataSize);
    AppendTag(out, "WAVE");
    AppendTag(out, "fmt ");
    AppendU32(out, 16);
    AppendU16(out, 1);  // PCM
    AppendU16(out, kChannels);
    AppendU32(out, kSampleRate);
    AppendU32(out, kSampleRate * kBlockAlign);
    AppendU16(out, kBlockAlign);
    AppendU16(out, kBitsPerSample);
    AppendTag(out, "data");
    AppendU32(out, dataSize);
    for (std::int16_t s : samples) {
        AppendU16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}
