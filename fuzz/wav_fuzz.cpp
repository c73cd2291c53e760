// libFuzzer target: the SDL backend's clip decoding on any bytes, into the
// device format the backend asks for. A clip it cannot play is empty; none may
// crash, a decoded clip holds whole sample frames of the device, and it is no
// longer than a minute nor more than 1024 times the bytes it came from. Most
// mutations break a chunk size, and such files never reach SDL; so each input
// is also tried with its chunk sizes made to fit, to reach SDL's own decoders.
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_sound.h"

namespace {

// Cuts every chunk, up to the samples, to what the file holds after its header.
std::vector<Uint8> WithFittingChunks(const Uint8* data, std::size_t size) {
    std::vector<Uint8> bytes(data, data + size);
    std::size_t at = 12;
    while (bytes.size() >= at + 8) {
        Uint8* chunk = bytes.data() + at;
        const std::size_t room = bytes.size() - at - 8;
        std::size_t length = static_cast<std::size_t>(chunk[4]) | chunk[5] << 8 | chunk[6] << 16 |
                             static_cast<std::size_t>(chunk[7]) << 24;
        if (length > room) {
            length = room;
            for (int i = 0; i < 4; ++i) {
                chunk[4 + i] = static_cast<Uint8>(length >> (8 * i));
            }
        }
        if (SDL_memcmp(chunk, "data", 4) == 0) {
            break;
        }
        at += 8 + length + length % 2;
    }
    return bytes;
}

void Decode(const Uint8* data, std::size_t size) {
    SDL_AudioSpec device{};
    device.freq = 44100;
    device.format = AUDIO_S16SYS;
    device.channels = 2;
    device.samples = 512;
    const SoundClip clip = DecodeWaveBytes(data, size, device);
    if (clip.size() % 4 != 0) {
        std::abort();  // only whole frames of the device are queued
    }
    // A few bytes that decode to minutes (a clip at 1 Hz) are a finding, as is
    // anything past a minute; the allocations on the way are bounded by the
    // fuzzer's -malloc_limit_mb.
    if (clip.size() > kMaxClipGrowth * size || clip.size() > kMaxClipSeconds * 44100 * 4) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Decode(data, size);
    const std::vector<Uint8> fitting = WithFittingChunks(data, size);
    Decode(fitting.data(), fitting.size());
    return 0;
}
