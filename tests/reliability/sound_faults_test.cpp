// The SDL backend's sound service handed bad clips and bad devices, on SDL's
// dummy audio driver (no sound card needed): a clip it cannot decode is silent
// and returns at once, a synchronous play of any clip returns even when the
// device has stalled, and with no device at all every play is silent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "game/data_files.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/support/case_name.h"
#include "tests/support/data_folder.h"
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
        OpenSoundDevice();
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

    const ScopedDataFolder data;
};

class ClipFile : public SoundService, public testing::WithParamInterface<WaveCase> {};

TEST_P(ClipFile, PlaysOrIsSilentAndAlwaysReturns) {
    const WaveCase& c = GetParam();
    data.Write("clip.wav", c.bytes);
    Open("dummy");
    ASSERT_NE(sdlBackend.audioDevice, 0u) << SDL_GetError();
    PlayWaveFile("clip.wav", SoundMode::Async);
    const SoundClip& clip = sdlBackend.clips.at("clip.wav");
    if (c.expect == WaveCase::Plays) {
        EXPECT_GT(Queued(), 0u);
        EXPECT_FALSE(clip.empty());
    } else if (c.expect == WaveCase::Silent) {
        EXPECT_EQ(Queued(), 0u);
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

TEST_F(SoundService, EachGameClipMissingOrGarbageIsSilentAndTheOthersStillPlay) {
    for (const char* bad : kClipFiles) {
        for (const bool missing : {true, false}) {
            SCOPED_TRACE(std::string(bad) + (missing ? " missing" : " garbage"));
            TearDown();
            for (const char* name : kClipFiles) {
                std::filesystem::remove(data.folder / name);
                if (name != bad) {
                    data.Write(name, GoodClip());
                } else if (!missing) {
                    data.Write(name, RampBytes(3000));
                }
            }
            Open("dummy");
            ASSERT_NE(sdlBackend.audioDevice, 0u) << SDL_GetError();
            ReturnsWithin(10, [&] { PlayWaveFile(bad, SoundMode::Sync); });
            PlayWaveFile(bad, SoundMode::Async);
            EXPECT_EQ(Queued(), 0u);
            const char* other = bad == kClipFiles[0] ? kClipFiles[1] : kClipFiles[0];
            PlayWaveFile(other, SoundMode::Async);
            EXPECT_GT(Queued(), 0u) << other;
        }
    }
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
