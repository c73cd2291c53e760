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
        {.name = "Pcm16Mono22k", .bytes = BuildWave(mono16), .expect = WaveCase::Plays},
        {.name = "Pcm8Stereo11k",
         .bytes = BuildWave(Pcm(2, 8, 11025, 300)),
         .expect = WaveCase::Plays},
        {.name = "Pcm24Mono48k",
         .bytes = BuildWave(Pcm(1, 24, 48000, 200)),
         .expect = WaveCase::Plays},
        {.name = "Pcm32Stereo44k",
         .bytes = BuildWave(Pcm(2, 32, 44100, 200)),
         .expect = WaveCase::Plays},
        {.name = "Float32Mono",
         .bytes = BuildWave(WithTag(Pcm(1, 32, 44100, 200), kWaveFloat)),
         .expect = WaveCase::Plays},
        {.name = "ALawMono",
         .bytes = BuildWave(WithTag(Pcm(1, 8, 8000, 400), kWaveALaw)),
         .expect = WaveCase::Plays},
        {.name = "MuLawMono",
         .bytes = BuildWave(WithTag(Pcm(1, 8, 8000, 400), kWaveMuLaw)),
         .expect = WaveCase::Plays},

        {.name = "Empty", .bytes = {}, .expect = WaveCase::Silent},
        {.name = "Garbage", .bytes = RampBytes(600), .expect = WaveCase::Silent},
        {.name = "RiffOnly", .bytes = Cut(BuildWave(mono16), 12), .expect = WaveCase::Silent},
        {.name = "CutInFormat", .bytes = Cut(BuildWave(mono16), 30), .expect = WaveCase::Silent},
        {.name = "ZeroChannels",
         .bytes = BuildWave(Changed(mono16, [](WaveFixture& f) { f.channels = 0; })),
         .expect = WaveCase::Silent},
        {.name = "ZeroRate",
         .bytes = BuildWave(Changed(mono16, [](WaveFixture& f) { f.sampleRate = 0; })),
         .expect = WaveCase::Silent},
        {.name = "ZeroBits",
         .bytes = BuildWave(Changed(mono16, [](WaveFixture& f) { f.bitsPerSample = 0; })),
         .expect = WaveCase::Silent},
        {.name = "UnknownFormatTag",
         .bytes = BuildWave(WithTag(mono16, 0x1234)),
         .expect = WaveCase::Silent},
        {.name = "FormatChunkTooShort",
         .bytes = BuildWave(Changed(mono16, [](WaveFixture& f) { f.formatSize = 8; })),
         .expect = WaveCase::Silent},

        // Chunks that claim more than the file holds are never handed to SDL,
        // which would allocate the claimed size first.
        {.name = "CutInData",
         .bytes = Cut(BuildWave(mono16), 44 + 100),
         .expect = WaveCase::Silent},
        {.name = "DataSizeBeyondEnd",
         .bytes = BuildWave(Changed(mono16, [](WaveFixture& f) { f.dataSize = 0x7FFFFFF0; })),
         .expect = WaveCase::Silent},
        // The fuzzer's find: 323 bytes whose data chunk claims almost 4 GB.
        {.name = "DataSizeClaimsGigabytes",
         .bytes = BuildWave(
             Changed(Pcm(2, 32, 44100, 34), [](WaveFixture& f) { f.dataSize = 0xF5D0AB86; })),
         .expect = WaveCase::Silent},
        {.name = "FormatSizeHuge",
         .bytes = BuildWave(Changed(mono16, [](WaveFixture& f) { f.formatSize = 0xFFFFFFF0; })),
         .expect = WaveCase::Silent},

        // Other lies and oddities: SDL may play them or not, but never past the end.
        {.name = "RiffSizeZero",
         .bytes = BuildWave(Changed(mono16, [](WaveFixture& f) { f.riffSize = 0; })),
         .expect = WaveCase::Either},
        {.name = "BlockAlignZero",
         .bytes = BuildWave(Changed(mono16, [](WaveFixture& f) { f.blockAlign = 0; })),
         .expect = WaveCase::Either},
        {.name = "ImaAdpcmGarbage",
         .bytes = BuildWave([&] {
             WaveFixture f = WithTag(Pcm(1, 4, 22050, 0), kWaveImaAdpcm);
             f.blockAlign = 256;
             f.formatExtra = {2, 0, 0xF9, 0x01};  // extra size, samples a block
             f.samples = RampBytes(700);
             return f;
         }()),
         .expect = WaveCase::Either},
        {.name = "MsAdpcmGarbage",
         .bytes = BuildWave([&] {
             WaveFixture f = WithTag(Pcm(2, 4, 22050, 0), kWaveAdpcm);
             f.blockAlign = 512;
             f.formatExtra = RampBytes(32);
             f.samples = RampBytes(1100);
             return f;
         }()),
         .expect = WaveCase::Either},
        // The fuzzer's find: eight bytes of four 32-bit channels, half a frame,
        // which once converted to a fraction of a device frame.
        {.name = "HalfAFrameOfSamples",
         .bytes = BuildWave([&] {
             WaveFixture f = Pcm(4, 32, 44100, 0);
             f.blockAlign = 8;
             f.samples = RampBytes(8);
             return f;
         }()),
         .expect = WaveCase::Either},
        {.name = "ManyChannels",
         .bytes = BuildWave(Pcm(255, 16, 22050, 4)),
         .expect = WaveCase::Either},

        // The limits on what a clip may cost decoded: a minute at its own rate
        // (a clip of just a minute is a test of its own: it plays a minute),
        // and 1024 bytes for each byte of its file (a second of 8-bit mono
        // grows 723 times at 200 Hz, 1225 times at 100 Hz).
        {.name = "AFrameOverAMinute",
         .bytes = BuildWave(Pcm(1, 8, 1000, 60001)),
         .expect = WaveCase::Silent},
        {.name = "Grows723Times",
         .bytes = BuildWave(Pcm(1, 8, 200, 200)),
         .expect = WaveCase::Plays},
        {.name = "Grows1225Times",
         .bytes = BuildWave(Pcm(1, 8, 100, 100)),
         .expect = WaveCase::Silent},
        // 2 KB at 1 Hz: 17 minutes, which SDL once converted in a buffer of 1.4 GB.
        {.name = "OneHertz", .bytes = OneHertzWave(), .expect = WaveCase::Silent},
        {.name = "HugeRate",
         .bytes = BuildWave(Pcm(1, 16, 0xFFFFFFFF, 100)),
         .expect = WaveCase::Either},
    };
    return cases;
}
