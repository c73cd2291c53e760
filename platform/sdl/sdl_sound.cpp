// Sound on the SDL backend: one device opened at start, WAV clips decoded once
// into its format and kept by file name, a new clip replacing the one playing.
// No device, or a clip that cannot be read, is silence and costs nothing more.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_sound.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kDeviceSamples = 512;  // about 12 ms: a paddle's knock follows the hit
// A synchronous play gives up this long after its clip should have ended, so a
// stalled device never hangs the game.
constexpr Uint64 kSyncSlackMs = 1000;

Uint32 ReadU32(const Uint8* at) {
    return static_cast<Uint32>(at[0]) | static_cast<Uint32>(at[1]) << 8 |
           static_cast<Uint32>(at[2]) << 16 | static_cast<Uint32>(at[3]) << 24;
}

// SDL allocates whatever size a chunk claims before it reads it, so a few bytes
// that claim gigabytes would ask for gigabytes. A file whose chunks, up to and
// including the samples, claim more than it holds is not handed to SDL at all.
bool ChunksFitFile(const Uint8* bytes, std::size_t size) {
    constexpr std::size_t kRiffHeaderBytes = 12;
    constexpr std::size_t kChunkHeaderBytes = 8;
    if (size < kRiffHeaderBytes) {
        return false;
    }
    std::size_t at = kRiffHeaderBytes;
    while (size - at >= kChunkHeaderBytes) {
        const Uint8* chunk = bytes + at;
        const std::size_t length = ReadU32(chunk + 4);
        if (length > size - at - kChunkHeaderBytes) {
            return false;
        }
        if (SDL_memcmp(chunk, "data", 4) == 0) {
            return true;
        }
        at += kChunkHeaderBytes + length + length % 2;  // chunks are padded to an even length
        if (at > size) {
            return false;
        }
    }
    return false;
}

Uint64 FrameBytes(SDL_AudioFormat format, Uint8 channels) {
    return static_cast<Uint64>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
}

// Whether the clip, `length` bytes of samples in `source`, stays inside the
// limits once converted; judged before anything is allocated for it.
bool WithinClipLimits(const SDL_AudioSpec& source, Uint32 length, std::size_t fileBytes,
                      const SDL_AudioSpec& device) {
    const Uint64 sourceFrame = FrameBytes(source.format, source.channels);
    if (sourceFrame == 0 || source.freq <= 0 || device.freq <= 0) {
        return false;
    }
    const Uint64 frames = length / sourceFrame;
    const auto sourceRate = static_cast<Uint64>(source.freq);
    if (frames > kMaxClipSeconds * sourceRate) {
        return false;
    }
    // frames < 2^32 (the length is 32-bit) and the rate < 2^31: no overflow;
    // past here the device frames are at most a minute's.
    const Uint64 deviceFrames =
        (frames * static_cast<Uint64>(device.freq) + sourceRate - 1) / sourceRate;
    return deviceFrames * FrameBytes(device.format, device.channels) <= kMaxClipGrowth * fileBytes;
}

SoundClip Decode(const char* fileName) {
    // Read here, not by SDL_LoadFile: that trusts the size a seek to the end
    // reports (2^63 for a directory) and waits on a FIFO.
    std::vector<std::uint8_t> bytes;
    if (ReadDataFile(fileName, kMaxClipFileBytes, bytes) != FileRead::Done) {
        return {};
    }
    return DecodeWaveBytes(bytes.data(), bytes.size(), sdlBackend.audioSpec);
}

const SoundClip& Clip(const std::string& fileName) {
    auto& clips = sdlBackend.clips;
    auto found = clips.find(fileName);
    if (found == clips.end()) {
        found = clips.emplace(fileName, Decode(fileName.c_str())).first;  // failures are kept too
    }
    return found->second;
}

Uint64 DurationMs(const SoundClip& clip) {
    const SDL_AudioSpec& spec = sdlBackend.audioSpec;
    const Uint64 perSecond =
        FrameBytes(spec.format, spec.channels) * static_cast<Uint64>(spec.freq);
    return perSecond == 0 ? 0 : clip.size() * 1000 / perSecond;
}

// Until the queue has gone into the device, then the device's own buffer.
void WaitUntilPlayed(const SoundClip& clip) {
    const SDL_AudioSpec& spec = sdlBackend.audioSpec;
    const Uint64 giveUp = SDL_GetTicks64() + DurationMs(clip) + kSyncSlackMs;
    while (SDL_GetQueuedAudioSize(sdlBackend.audioDevice) > 0) {
        if (SDL_GetTicks64() >= giveUp) {
            return;
        }
        SDL_Delay(1);
    }
    if (spec.freq > 0) {
        SDL_Delay(static_cast<Uint32>(spec.samples * 1000 / spec.freq) + 1);
    }
}

}  // namespace

SoundClip DecodeWaveBytes(const Uint8* bytes, std::size_t size, const SDL_AudioSpec& device) {
    SoundClip clip;
    SDL_AudioSpec source{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (bytes == nullptr || size > static_cast<std::size_t>(SDL_MAX_SINT32) ||
        !ChunksFitFile(bytes, size)) {
        return clip;
    }
    // The memory stream is closed by SDL_LoadWAV_RW itself, whatever it finds.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &source, &samples, &length) == nullptr) {
        return clip;
    }
    SDL_AudioCVT cvt{};
    // SDL converts in a buffer whose length is an int and several times the
    // clip's; a clip that would not fit one (or not fit the limits, or memory)
    // is silent rather than the end of the game.
    if (WithinClipLimits(source, length, size, device) &&
        SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, device.format,
                          device.channels, device.freq) >= 0 &&
        static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(cvt.len_mult) <=
            std::min<std::uint64_t>(SDL_MAX_SINT32, kMaxClipWorkBytes)) {
        try {
            clip.assign(samples, samples + length);
            clip.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
            cvt.buf = clip.data();
            cvt.len = static_cast<int>(length);
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                clip.resize(cvt.needed == 0 ? length : static_cast<std::size_t>(cvt.len_cvt));
            } else {
                clip.clear();
            }
        } catch (const std::bad_alloc&) {
            clip.clear();
        }
    }
    SDL_FreeWAV(samples);
    // A file whose samples end part-way through a frame (its block size lying
    // about its channels) converts to a part of a device frame too: dropped.
    const auto frameBytes = static_cast<std::size_t>(FrameBytes(device.format, device.channels));
    if (frameBytes > 0) {
        clip.resize(clip.size() - clip.size() % frameBytes);
    }
    // The resampler may give a frame or two more than the limits foresaw.
    const Uint64 minute = kMaxClipSeconds * static_cast<Uint64>(device.freq) * frameBytes;
    if (clip.size() > minute || clip.size() > kMaxClipGrowth * size) {
        clip.clear();
    }
    return clip;
}

void OpenSoundDevice(const WaveFiles& clips) {
    SdlBackend& b = sdlBackend;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kFrequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kDeviceSamples;
    // No callback: clips are queued. The device's own format is taken and the
    // clips converted to it.
    b.audioDevice =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &b.audioSpec, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (b.audioDevice == 0) {
        return;
    }
    SDL_PauseAudioDevice(b.audioDevice, 0);

    // The program's clips are decoded now, so no play of them reads the disk.
    for (std::size_t i = 0; i < clips.count; ++i) {
        if (clips.names[i] != nullptr) {
            Clip(clips.names[i]);
        }
    }
}

void PlayWaveFile(const char* fileName, SoundMode mode) {
    const SDL_AudioDeviceID device = sdlBackend.audioDevice;
    if (device == 0 || fileName == nullptr) {
        return;
    }
    const SoundClip& clip = Clip(fileName);
    if (clip.empty()) {
        return;
    }
    SDL_ClearQueuedAudio(device);  // the new clip replaces the one playing
    if (SDL_QueueAudio(device, clip.data(), static_cast<Uint32>(clip.size())) != 0) {
        return;
    }
    if (mode == SoundMode::Sync) {
        WaitUntilPlayed(clip);
    }
}
