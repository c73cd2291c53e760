// The start of an asynchronous clip that is already decoded, on the SDL
// backend's real sound device (SDL_AUDIODRIVER=dummy unless set otherwise).
// The clips are copied into a private folder, decoded at start as the game
// does, and the copies deleted: a play that still reached for its file would
// find nothing to queue. The process's read counters (/proc/self/io) are
// compared around the timed plays as well.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "game/data_files.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_sound.h"

namespace {

// The clips the game plays asynchronously: the returns and the menu's click.
constexpr const char* kAsyncClips[] = {ClipFileName(Clip::Return), ClipFileName(Clip::Wall),
                                       ClipFileName(Clip::MenuMove)};

struct ReadCounters {
    long long calls = 0;  // syscr: read system calls, of any kind of file
    long long bytes = 0;  // rchar
};

ReadCounters ReadCountersNow() {
    ReadCounters counters;
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "syscr:") {
            counters.calls = value;
        } else if (key == "rchar:") {
            counters.bytes = value;
        }
    }
    return counters;
}

void BM_PlayWaveFileAsync(benchmark::State& state, const char* fileName) {
    const SDL_AudioDeviceID device = sdlBackend.audioDevice;
    std::uint64_t plays = 0;
    const ReadCounters before = ReadCountersNow();
    for (auto _ : state) {
        PlayWaveFile(fileName, SoundMode::Async);
        ++plays;
        if (SDL_GetQueuedAudioSize(device) == 0) {
            state.SkipWithError("nothing queued: the clip is not playing");
            break;
        }
    }
    const ReadCounters after = ReadCountersNow();
    // The reading of /proc/self/io itself counts once; anything more came from the plays.
    const ReadCounters reading = ReadCountersNow();
    const long long ownCalls = reading.calls - after.calls;
    const long long ownBytes = reading.bytes - after.bytes;
    state.counters["read_calls"] = static_cast<double>(after.calls - before.calls - ownCalls);
    state.counters["read_bytes"] = static_cast<double>(after.bytes - before.bytes - ownBytes);
    state.counters["queued_bytes"] = static_cast<double>(sdlBackend.clips[fileName].size());
    state.SetItemsProcessed(static_cast<std::int64_t>(plays));
}

// A private folder holding copies of the clips, the working directory while
// they are decoded; the copies are deleted once the device has them.
std::filesystem::path clipFolder;

bool DecodeClipsFromCopies() {
    char pattern[] = "/tmp/plimsett-sound-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return false;
    }
    clipFolder = pattern;
    std::error_code error;
    for (const char* clip : kAsyncClips) {
        std::filesystem::copy_file(std::filesystem::path(PLIMSETT_DATA_DIR) / clip,
                                   clipFolder / clip, error);
        if (error) {
            return false;
        }
    }
    if (chdir(clipFolder.c_str()) != 0) {
        return false;
    }
    OpenSoundDevice({kClipFiles.data(), kClipFiles.size()});  // as at the game's start
    for (const char* clip : kAsyncClips) {
        std::filesystem::remove(clip, error);
    }
    return sdlBackend.audioDevice != 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::printf("SDL_AUDIODRIVER=%s\n", std::getenv("SDL_AUDIODRIVER"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!DecodeClipsFromCopies()) {
        std::fprintf(stderr, "no sound device, or the clips could not be copied\n");
        return 1;
    }
    std::printf("audio device: %s, %d Hz, %d channels\n", SDL_GetCurrentAudioDriver(),
                sdlBackend.audioSpec.freq, sdlBackend.audioSpec.channels);
    for (const char* clip : kAsyncClips) {
        benchmark::RegisterBenchmark((std::string("BM_PlayWaveFileAsync/") + clip).c_str(),
                                     BM_PlayWaveFileAsync, clip)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    std::filesystem::remove_all(clipFolder);
    return 0;
}
