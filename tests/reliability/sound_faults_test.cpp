// The SDL backend's sound service handed bad clips and bad devices, on SDL's
// dummy audio driver (no sound card needed): a clip it cannot decode is silent
// and returns at once, a synchronous play of any clip returns even when the
// device has stalled, and with no device at all every play is silent. A
// directory, FIFO, /dev/zero or sparse 2 GB file named like a clip is silent
// too, as is a clip past the limits on its decoded size; only the game's five
// clips are decoded at start, within a bound on the peak resident size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <tuple>

#include "game/data_files.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_sound.h"
#include "tests/support/case_name.h"
#include "tests/support/data_folder.h"
#include "tests/support/dib_fixtures.h"
#include "tests/support/hostile_files.h"
#include "tests/support/wav_cases.h"
#include "tests/support/wav_fixtures.h"

// Named in test output by its name, not its bytes.
void PrintTo(const WaveCase& c, std::ostream* out) {
    *out << c.name;
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// The play must come back within this long, or the test gives up the process:
// a hung play cannot be stopped from outside it. The play itself stays on this
// thread, the one the game plays from.
void ReturnsWithin(int seconds, const std::function<void()>& play) {
    std::promise<void> returned;
    std::thread watchdog([seconds, done = returned.get_future()] {
        if (done.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
            std::fprintf(stderr, "a play did not return within %d s\n", seconds);
            std::_Exit(1);
        }
    });
    play();
    returned.set_value();
    watchdog.join();
}

class SoundService : public testing::Test {
  protected:
    // Opens the device on the given SDL audio driver, once the folder's clips are written.
    void Open(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        OpenSoundDevice({kClipFiles.data(), kClipFiles.size()});
    }

    void TearDown() override {
        if (sdlBackend.audioDevice != 0) {
            SDL_CloseAudioDevice(sdlBackend.audioDevice);
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlBackend = SdlBackend{};
    }

    Uint32 Queued() const {
        return sdlBackend.audioDevice == 0 ? 0 : SDL_GetQueuedAudioSize(sdlBackend.audioDevice);
    }

    // What an asynchronous play of `name` queues, counted with the device
    // paused: its thread would take a clip of a few milliseconds whole, at
    // once, from a test thread that a busy machine holds up.
    Uint32 QueuedByPlay(const char* name) const {
        const SDL_AudioDeviceID device = sdlBackend.audioDevice;
        if (device != 0) {
            SDL_PauseAudioDevice(device, 1);
        }
        PlayWaveFile(name, SoundMode::Async);
        const Uint32 queued = Queued();
        if (device != 0) {
            SDL_PauseAudioDevice(device, 0);
        }
        return queued;
    }

    // Each game clip in turn made by `putBad` (or left out), the others good:
    // the device opens, the bad clip is silent and returns, another still plays.
    void EachClipInTurnSilent(const ScopedDataFolder& folder,
                              const std::function<void(const std::filesystem::path&)>& putBad);

    const ScopedDataFolder data;
};

class ClipFile : public SoundService, public testing::WithParamInterface<WaveCase> {};

TEST_P(ClipFile, PlaysOrIsSilentAndAlwaysReturns) {
    const WaveCase& c = GetParam();
    data.Write("clip.wav", c.bytes);
    Open("dummy");
    ASSERT_NE(sdlBackend.audioDevice, 0u) << SDL_GetError();
    const Uint32 queued = QueuedByPlay("clip.wav");
    const SoundClip& clip = sdlBackend.clips.at("clip.wav");
    if (c.expect == WaveCase::Plays) {
        EXPECT_GT(queued, 0u);
        EXPECT_FALSE(clip.empty());
    } else if (c.expect == WaveCase::Silent) {
        EXPECT_EQ(queued, 0u);
        EXPECT_TRUE(clip.empty());
    }
    const int frameBytes =
        SDL_AUDIO_BITSIZE(sdlBackend.audioSpec.format) / 8 * sdlBackend.audioSpec.channels;
    EXPECT_EQ(clip.size() % static_cast<std::size_t>(frameBytes), 0u);
    ReturnsWithin(10, [] { PlayWaveFile("clip.wav", SoundMode::Sync); });
}

INSTANTIATE_TEST_SUITE_P(Table, ClipFile, testing::ValuesIn(WaveCases()), CaseName());

// A short clip that plays; the game's own are made at build time, but any will do.
Bytes GoodClip() {
    WaveFixture f;
    f.samples = RampBytes(2205 * 2);  // a tenth of a second at 22,050 Hz
    return BuildWave(f);
}

void SoundService::EachClipInTurnSilent(
    const ScopedDataFolder& folder,
    const std::function<void(const std::filesystem::path&)>& putBad) {
    for (const char* bad : kClipFiles) {
        SCOPED_TRACE(bad);
        TearDown();
        for (const char* name : kClipFiles) {
            std::filesystem::remove(folder.folder / name);
            if (name != bad) {
                folder.Write(name, GoodClip());
            } else {
                putBad(folder.folder / name);
            }
        }
        ReturnsWithin(10, [this] { Open("dummy"); });
        ASSERT_NE(sdlBackend.audioDevice, 0u) << SDL_GetError();
        ReturnsWithin(10, [&] { PlayWaveFile(bad, SoundMode::Sync); });
        EXPECT_EQ(QueuedByPlay(bad), 0u);
        const char* other = bad == kClipFiles[0] ? kClipFiles[1] : kClipFiles[0];
        EXPECT_GT(QueuedByPlay(other), 0u) << other;
    }
}

TEST_F(SoundService, EachGameClipMissingOrGarbageIsSilentAndTheOthersStillPlay) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "garbage");
        EachClipInTurnSilent(data, [&](const std::filesystem::path& path) {
            if (!missing) {
                EXPECT_TRUE(WriteBytes(path.string(), RampBytes(3000)));
            }
        });
    }
}

TEST(DecodeWaveBytes, AClipOfAMinutePlaysAndOneFrameMoreIsSilent) {
    SDL_AudioSpec device{};
    device.freq = 44100;
    device.format = AUDIO_S16SYS;
    device.channels = 2;
    WaveFixture f;
    f.bitsPerSample = 8;
    f.sampleRate = 1000;
    f.samples = RampBytes(60000);
    const SoundClip minute = DecodeWaveBytes(BuildWave(f).data(), BuildWave(f).size(), device);
    EXPECT_EQ(minute.size(), std::size_t{60} * 44100 * 4);
    f.samples.push_back(0);
    EXPECT_TRUE(DecodeWaveBytes(BuildWave(f).data(), BuildWave(f).size(), device).empty());
}

// Each of these once crashed the game at the clip's first play (a directory:
// SDL_LoadFile asked for 2^63 bytes), froze it (a FIFO) or read until memory
// ran out (/dev/zero).
using ClipFileKind = PlacedFolderTest<SoundService, HostileFile>;

TEST_P(ClipFileKind, InPlaceOfEachGameClipIsSilentAndTheOthersStillPlay) {
    const FileKind kind = std::get<1>(GetParam()).kind;
    EachClipInTurnSilent(*placedFolder, [&](const std::filesystem::path& path) {
        EXPECT_TRUE(PutHostileFile(path, kind));
    });
}

INSTANTIATE_TEST_SUITE_P(EveryClip, ClipFileKind,
                         testing::Combine(testing::ValuesIn(kFolderPlaces),
                                          testing::ValuesIn(kHostileFiles)),
                         JoinedCaseNames());

// The costliest clips a folder can hold, one kind in all five places at once:
// the device still opens within a bound (no box can come before it), every
// play is silent, and the peak resident size stays within its bound.
struct AllClipsCase {
    const char* name;
    Bytes (*make)();
};

void PrintTo(const AllClipsCase& c, std::ostream* out) {
    *out << c.name;
}

// Five of these once took the game past 7 GB before its first box.
Bytes OneHertz() {
    return OneHertzWave();
}

// As large a file as is read, of 4-bit samples that SDL decodes to 64 MB, at a
// rate that makes them last 32 s: only SDL's conversion would be too large.
Bytes LargestAdpcm() {
    WaveFixture f;
    f.formatTag = kWaveImaAdpcm;
    f.bitsPerSample = 4;
    f.sampleRate = 4000000;
    f.blockAlign = 1024;
    constexpr std::uint16_t kSamplesPerBlock = (1024 - 4) * 2 + 1;
    f.formatExtra = {2, 0, kSamplesPerBlock & 0xFF, kSamplesPerBlock >> 8};
    f.samples.assign(kMaxClipFileBytes - 1024, 0);  // zeros: valid block headers
    return BuildWave(f);
}

class EveryClipAtOnce : public SoundService, public testing::WithParamInterface<AllClipsCase> {};

TEST_P(EveryClipAtOnce, IsSilentWithinThePeakResidentBound) {
    const Bytes clip = GetParam().make();
    for (const char* name : kClipFiles) {
        data.Write(name, clip);
    }
    ResetPeakResident();
    ReturnsWithin(10, [this] { Open("dummy"); });
    ASSERT_NE(sdlBackend.audioDevice, 0u) << SDL_GetError();
    ReturnsWithin(10, [] {
        for (const char* name : kClipFiles) {
            PlayWaveFile(name, SoundMode::Sync);
        }
    });
    EXPECT_EQ(Queued(), 0u);
    const std::uint64_t peak = PeakResidentBytes();
    RecordProperty("peak_resident_mb", std::to_string(peak >> 20));
    EXPECT_LT(peak, kPeakResidentBound);
}

const AllClipsCase kAllClips[] = {{.name = "OneHertz", .make = OneHertz},
                                  {.name = "LargestAdpcm", .make = LargestAdpcm}};

INSTANTIATE_TEST_SUITE_P(Costliest, EveryClipAtOnce, testing::ValuesIn(kAllClips), CaseName());

TEST_F(SoundService, OnlyTheClipsItIsGivenAreDecodedAtStart) {
    for (const char* name : kClipFiles) {
        data.Write(name, GoodClip());
    }
    data.Write("other.wav", OneHertzWave());
    data.Write("more.wav", GoodClip());
    Open("dummy");
    ASSERT_NE(sdlBackend.audioDevice, 0u) << SDL_GetError();
    std::vector<std::string> decoded;
    for (const auto& [name, clip] : sdlBackend.clips) {
        EXPECT_FALSE(clip.empty()) << name;
        decoded.push_back(name);
    }
    std::sort(decoded.begin(), decoded.end());
    std::vector<std::string> given(kClipFiles.begin(), kClipFiles.end());
    std::sort(given.begin(), given.end());
    EXPECT_EQ(decoded, given);
    // Any other name is still decoded when it is played.
    EXPECT_GT(QueuedByPlay("more.wav"), 0u);
}

TEST_F(SoundService, NoAudioDeviceLeavesEveryPlaySilent) {
    data.Write("tennis.wav", GoodClip());
    Open("no-such-driver");
    EXPECT_EQ(sdlBackend.audioDevice, 0u);
    ReturnsWithin(10, [] {
        PlayWaveFile("tennis.wav", SoundMode::Sync);
        PlayWaveFile("youwin.wav", SoundMode::Sync);
        PlayWaveFile(nullptr, SoundMode::Async);
    });
}

TEST_F(SoundService, SynchronousPlayOnAStalledDeviceGivesUpAfterItsClip) {
    data.Write("youlost.wav", GoodClip());
    Open("dummy");
    ASSERT_NE(sdlBackend.audioDevice, 0u) << SDL_GetError();
    // A paused device takes nothing from its queue, as a stalled one would.
    SDL_PauseAudioDevice(sdlBackend.audioDevice, 1);
    ReturnsWithin(10, [] { PlayWaveFile("youlost.wav", SoundMode::Sync); });
    EXPECT_GT(Queued(), 0u);
}

}  // namespace
