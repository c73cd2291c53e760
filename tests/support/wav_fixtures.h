// Builds WAV files byte by byte for the sound tests and the fuzz seeds: a RIFF
// header, a format chunk of any tag, channel count, rate and sample size, and a
// data chunk, each size field either true or set to a lie.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

inline constexpr std::uint16_t kWavePcm = 1;
inline constexpr std::uint16_t kWaveAdpcm = 2;
inline constexpr std::uint16_t kWaveFloat = 3;
inline constexpr std::uint16_t kWaveALaw = 6;
inline constexpr std::uint16_t kWaveMuLaw = 7;
inline constexpr std::uint16_t kWaveImaAdpcm = 0x11;

struct WaveFixture {
    std::uint16_t formatTag = kWavePcm;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 22050;
    std::uint16_t bitsPerSample = 16;
    std::optional<std::uint16_t> blockAlign;  // none: channels x bytes a sample
    std::vector<std::uint8_t> formatExtra;    // after the 16 bytes every format chunk has
    std::vector<std::uint8_t> samples;        // the data chunk's bytes
    std::optional<std::uint32_t> riffSize;    // none: the true sizes
    std::optional<std::uint32_t> formatSize;
    std::optional<std::uint32_t> dataSize;
};

std::vector<std::uint8_t> BuildWave(const WaveFixture& fixture);

// `count` bytes of a simple rising pattern, so the samples are not all silence.
std::vector<std::uint8_t> RampBytes(std::size_t count);

// A 16-bit mono PCM WAV of 2 KB at 1 sample a second: 17 minutes of sound.
std::vector<std::uint8_t> OneHertzWave();
