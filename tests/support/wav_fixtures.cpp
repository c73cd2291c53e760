// Writes WAV files: "RIFF", size, "WAVE", the "fmt " chunk, the "data" chunk.
#include "tests/support/wav_fixtures.h"

#include <string_view>

#include "tests/support/dib_fixtures.h"

namespace {

// Grows the file by a field and fills it with the BMP builder's little-endian writers.
void Append16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.resize(out.size() + 2);
    PutU16(out, out.size() - 2, value);
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.resize(out.size() + 4);
    PutU32(out, out.size() - 4, value);
}

void AppendTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

std::vector<std::uint8_t> BuildWave(const WaveFixture& f) {
    // Rounded up to whole bytes: 24 bits take 3, and the 4 bits of an ADPCM sample take 1.
    const std::uint32_t sampleBytes = (f.bitsPerSample + 7u) / 8u;
    const std::uint16_t blockAlign =
        f.blockAlign.value_or(static_cast<std::uint16_t>(f.channels * sampleBytes));

    std::vector<std::uint8_t> format;
    Append16(format, f.formatTag);
    Append16(format, f.channels);
    Append32(format, f.sampleRate);
    // The byte rate follows an overridden block align, so a block align of 0 makes it 0 too. The
    // product wraps at 32 bits: 0xFFFFFFFF x 2 is stored as 0xFFFFFFFE.
    Append32(format, f.sampleRate * blockAlign);
    Append16(format, blockAlign);
    Append16(format, f.bitsPerSample);
    format.insert(format.end(), f.formatExtra.begin(), f.formatExtra.end());

    // Built apart from the file because the RIFF size counts what follows its own field, from
    // "WAVE" on: 882 sample bytes and a plain format chunk make 4 + 24 + 8 + 882 = 918.
    std::vector<std::uint8_t> body;
    AppendTag(body, "WAVE");
    AppendTag(body, "fmt ");
    // An override changes the number written, not the bytes that follow it.
    Append32(body, f.formatSize.value_or(static_cast<std::uint32_t>(format.size())));
    body.insert(body.end(), format.begin(), format.end());
    AppendTag(body, "data");
    Append32(body, f.dataSize.value_or(static_cast<std::uint32_t>(f.samples.size())));
    body.insert(body.end(), f.samples.begin(), f.samples.end());
    if (f.samples.size() % 2 != 0) {
        // The pad byte is left out of the data size but counted in the RIFF size.
        body.push_back(0);  // chunks are padded to an even length
    }

    std::vector<std::uint8_t> file;
    AppendTag(file, "RIFF");
    Append32(file, f.riffSize.value_or(static_cast<std::uint32_t>(body.size())));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<std::uint8_t> RampBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The cast keeps the low 8 bits, so the values run 11, 48, 85 and drop from 233 to 14 at
        // the eighth byte.
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    return bytes;
}

std::vector<std::uint8_t> OneHertzWave() {
    WaveFixture f;
    f.sampleRate = 1;
    // At 2 bytes a frame this is 1000 frames, so 1000 seconds.
    f.samples = RampBytes(2000);
    return BuildWave(f);
}
