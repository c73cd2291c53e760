// The table of WAV files the sound tests and the fuzz seeds use.
#include "tests/support/wav_cases.h"

#include "tests/support/wav_fixtures.h"

namespace {

WaveFixture Pcm(std::uint16_t channels, std::uint16_t bits, std::uint32_t rate,
                std::size_t frames) {
    WaveFixture f;
    f.channels = channels;
    f.bitsPerSample = bits;
    f.sampleRate = rate;
    f.samples = RampBytes(frames * channels * ((bits + 7u) / 8u));
    return f;
}

WaveFixture WithTag(WaveFixture f, std::uint16_t tag) {
    f.formatTag = tag;
    return f;
}

// The fixture with one of its fields set, as a malformed file has it.
template <class Field, class Value>
WaveFixture Changed(WaveFixture f, Field WaveFixture::*field, Value value) {
    f.*field = static_cast<Field>(value);
    return f;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t length) {
    bytes.resize(length < bytes.size() ? length : bytes.size());
    return bytes;
}

}  // namespace

std::vector<WaveCase> WaveCases() {
    const WaveFixture mono16 = Pcm(1, 16, 22050, 441);
    // clang-format off
    std::vector<WaveCase> cases = {
        // name                      expect            bytes
        {"Pcm16Mono22k",             WaveCase::Plays,  BuildWave(mono16)},
        {"Pcm8Stereo11k",            WaveCase::Plays,  BuildWave(Pcm(2, 8, 11025, 300))},
        {"Pcm24Mono48k",             WaveCase::Plays,  BuildWave(Pcm(1, 24, 48000, 200))},
        {"Pcm32Stereo44k",           WaveCase::Plays,  BuildWave(Pcm(2, 32, 44100, 200))},
        {"Float32Mono",              WaveCase::Plays,  BuildWave(WithTag(Pcm(1, 32, 44100, 200), kWaveFloat))},
        {"ALawMono",                 WaveCase::Plays,  BuildWave(WithTag(Pcm(1, 8, 8000, 400), kWaveALaw))},
        {"MuLawMono",                WaveCase::Plays,  BuildWave(WithTag(Pcm(1, 8, 8000, 400), kWaveMuLaw))},

        {"Empty",                    WaveCase::Silent, {}},
        {"Garbage",                  WaveCase::Silent, RampBytes(600)},
        {"RiffOnly",                 WaveCase::Silent, Cut(BuildWave(mono16), 12)},
        {"CutInFormat",              WaveCase::Silent, Cut(BuildWave(mono16), 30)},
        {"ZeroChannels",             WaveCase::Silent, BuildWave(Changed(mono16, &WaveFixture::channels, 0))},
        {"ZeroRate",                 WaveCase::Silent, BuildWave(Changed(mono16, &WaveFixture::sampleRate, 0))},
        {"ZeroBits",                 WaveCase::Silent, BuildWave(Changed(mono16, &WaveFixture::bitsPerSample, 0))},
        {"UnknownFormatTag",         WaveCase::Silent, BuildWave(WithTag(mono16, 0x1234))},
        {"FormatChunkTooShort",      WaveCase::Silent, BuildWave(Changed(mono16, &WaveFixture::formatSize, 8))},

        // Chunks that claim more than the file holds are never handed to SDL,
        // which would allocate the claimed size first.
        {"CutInData",                WaveCase::Silent, Cut(BuildWave(mono16), 44 + 100)},
        {"DataSizeBeyondEnd",        WaveCase::Silent, BuildWave(Changed(mono16, &WaveFixture::dataSize, 0x7FFFFFF0))},
        // The fuzzer's find: 323 bytes whose data chunk claims almost 4 GB.
        {"DataSizeClaimsGigabytes",  WaveCase::Silent, BuildWave(Changed(Pcm(2, 32, 44100, 34), &WaveFixture::dataSize, 0xF5D0AB86))},
        {"FormatSizeHuge",           WaveCase::Silent, BuildWave(Changed(mono16, &WaveFixture::formatSize, 0xFFFFFFF0))},

        // Other lies and oddities: SDL may play them or not, but never past the end.
        {"RiffSizeZero",             WaveCase::Either, BuildWave(Changed(mono16, &WaveFixture::riffSize, 0))},
        {"BlockAlignZero",           WaveCase::Either, BuildWave(Changed(mono16, &WaveFixture::blockAlign, 0))},
        {"ImaAdpcmGarbage",          WaveCase::Either, BuildWave([&] {
            WaveFixture f = WithTag(Pcm(1, 4, 22050, 0), kWaveImaAdpcm);
            f.blockAlign = 256;
            f.formatExtra = {2, 0, 0xF9, 0x01};  // extra size, samples a block
            f.samples = RampBytes(700);
            return f;
        }())},
        {"MsAdpcmGarbage",           WaveCase::Either, BuildWave([&] {
            WaveFixture f = WithTag(Pcm(2, 4, 22050, 0), kWaveAdpcm);
            f.blockAlign = 512;
            f.formatExtra = RampBytes(32);
            f.samples = RampBytes(1100);
            return f;
        }())},
        // The fuzzer's find: eight bytes of four 32-bit channels, half a frame,
        // which once converted to a fraction of a device frame.
        {"HalfAFrameOfSamples",      WaveCase::Either, BuildWave([&] {
            WaveFixture f = Pcm(4, 32, 44100, 0);
            f.blockAlign = 8;
            f.samples = RampBytes(8);
            return f;
        }())},
        {"ManyChannels",             WaveCase::Either, BuildWave(Pcm(255, 16, 22050, 4))},

        // The limits on what a clip may cost decoded: a minute at its own rate
        // (a clip of just a minute is a test of its own: it plays a minute),
        // and 1024 bytes for each byte of its file (a second of 8-bit mono
        // grows 723 times at 200 Hz, 1225 times at 100 Hz).
        {"AFrameOverAMinute",        WaveCase::Silent, BuildWave(Pcm(1, 8, 1000, 60001))},
        {"Grows723Times",            WaveCase::Plays,  BuildWave(Pcm(1, 8, 200, 200))},
        {"Grows1225Times",           WaveCase::Silent, BuildWave(Pcm(1, 8, 100, 100))},
        // 2 KB at 1 Hz: 17 minutes, which SDL once converted in a buffer of 1.4 GB.
        {"OneHertz",                 WaveCase::Silent, OneHertzWave()},
        {"HugeRate",                 WaveCase::Either, BuildWave(Pcm(1, 16, 0xFFFFFFFF, 100))},
    };
    // clang-format on
    return cases;
}
