// The table of WAV files the sound tests and the fuzz seeds use.
#include "tests/reliability/wav_cases.h"

#include "tests/reliability/wav_fixtures.h"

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

template <class Change>
WaveFixture Changed(WaveFixture f, Change change) {
    change(f);
    return f;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t length) {
    bytes.resize(length < bytes.size() ? length : bytes.size());
    return bytes;
}

}  // namespace

std::vector<WaveCase> WaveCases() {
    const WaveFixture mono16 = Pcm(1, 16, 22050, 441);
    std::vector<WaveCase> cases = {
        {"Pcm16Mono22k", BuildWave(mono16), WaveCase::Plays},
        {"Pcm8Stereo11k", BuildWave(Pcm(2, 8, 11025, 300)), WaveCase::Plays},
        {"Pcm24Mono48k", BuildWave(Pcm(1, 24, 48000, 200)), WaveCase::Plays},
        {"Pcm32Stereo44k", BuildWave(Pcm(2, 32, 44100, 200)), WaveCase::Plays},
        {"Float32Mono", BuildWave(WithTag(Pcm(1, 32, 44100, 200), kWaveFloat)), WaveCase::Plays},
        {"ALawMono", BuildWave(WithTag(Pcm(1, 8, 8000, 400), kWaveALaw)), WaveCase::Plays},
        {"MuLawMono", BuildWave(WithTag(Pcm(1, 8, 8000, 400), kWaveMuLaw)), WaveCase::Plays},

        {"Empty", {}, WaveCase::Silent},
        {"Garbage", RampBytes(600), WaveCase::Silent},
        {"RiffOnly", Cut(BuildWave(mono16), 12), WaveCase::Silent},
        {"CutInFormat", Cut(BuildWave(mono16), 30), WaveCase::Silent},
        {"ZeroChannels", BuildWave(Changed(mono16, [](WaveFixture& f) { f.channels = 0; })),
         WaveCase::Silent},
        {"ZeroRate", BuildWave(Changed(mono16, [](WaveFixture& f) { f.sampleRate = 0; })),
         WaveCase::Silent},
        {"ZeroBits", BuildWave(Changed(mono16, [](WaveFixture& f) { f.bitsPerSample = 0; })),
         WaveCase::Silent},
        {"UnknownFormatTag", BuildWave(WithTag(mono16, 0x1234)), WaveCase::Silent},
        {"FormatChunkTooShort",
         BuildWave(Changed(mono16, [](WaveFixture& f) { f.formatSize = 8; })), WaveCase::Silent},

        // Chunks that claim more than the file holds are never handed to SDL,
        // which would allocate the claimed size first.
        {"CutInData", Cut(BuildWave(mono16), 44 + 100), WaveCase::Silent},
        {"DataSizeBeyondEnd",
         BuildWave(Changed(mono16, [](WaveFixture& f) { f.dataSize = 0x7FFFFFF0; })),
         WaveCase::Silent},
        // The fuzzer's find: 323 bytes whose data chunk claims almost 4 GB.
        {"DataSizeClaimsGigabytes",
         BuildWave(Changed(Pcm(2, 32, 44100, 34), [](WaveFixture& f) { f.dataSize = 0xF5D0AB86; })),
         WaveCase::Silent},
        {"FormatSizeHuge",
         BuildWave(Changed(mono16, [](WaveFixture& f) { f.formatSize = 0xFFFFFFF0; })),
         WaveCase::Silent},

        // Other lies and oddities: SDL may play them or not, but never past the end.
        {"RiffSizeZero", BuildWave(Changed(mono16, [](WaveFixture& f) { f.riffSize = 0; })),
         WaveCase::Either},
        {"BlockAlignZero", BuildWave(Changed(mono16, [](WaveFixture& f) { f.blockAlign = 0; })),
         WaveCase::Either},
        {"ImaAdpcmGarbage", BuildWave([&] {
             WaveFixture f = WithTag(Pcm(1, 4, 22050, 0), kWaveImaAdpcm);
             f.blockAlign = 256;
             f.formatExtra = {2, 0, 0xF9, 0x01};  // extra size, samples a block
             f.samples = RampBytes(700);
             return f;
         }()),
         WaveCase::Either},
        {"MsAdpcmGarbage", BuildWave([&] {
             WaveFixture f = WithTag(Pcm(2, 4, 22050, 0), kWaveAdpcm);
             f.blockAlign = 512;
             f.formatExtra = RampBytes(32);
             f.samples = RampBytes(1100);
             return f;
         }()),
         WaveCase::Either},
        // The fuzzer's find: eight bytes of four 32-bit channels, half a frame,
        // which once converted to a fraction of a device frame.
        {"HalfAFrameOfSamples", BuildWave([&] {
             WaveFixture f = Pcm(4, 32, 44100, 0);
             f.blockAlign = 8;
             f.samples = RampBytes(8);
             return f;
         }()),
         WaveCase::Either},
        {"ManyChannels", BuildWave(Pcm(255, 16, 22050, 4)), WaveCase::Either},

        // The limits on what a clip may cost decoded: a minute at its own rate
        // (a clip of just a minute is a test of its own: it plays a minute),
        // and 1024 bytes for each byte of its file (a second of 8-bit mono
        // grows 723 times at 200 Hz, 1225 times at 100 Hz).
        {"AFrameOverAMinute", BuildWave(Pcm(1, 8, 1000, 60001)), WaveCase::Silent},
        {"Grows723Times", BuildWave(Pcm(1, 8, 200, 200)), WaveCase::Plays},
        {"Grows1225Times", BuildWave(Pcm(1, 8, 100, 100)), WaveCase::Silent},
        // 2 KB at 1 Hz: 17 minutes, which SDL once converted in a buffer of 1.4 GB.
        {"OneHertz", OneHertzWave(), WaveCase::Silent},
        {"HugeRate", BuildWave(Pcm(1, 16, 0xFFFFFFFF, 100)), WaveCase::Either},
    };
    return cases;
}
