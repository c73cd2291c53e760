// libFuzzer target: the SDL backend's clip decoding on any bytes, into the
// device format the backend asks for. A clip it cannot play is empty; none may
// crash, and a decoded clip holds whole sample frames of the device.
#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/sdl_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SDL_AudioSpec device{};
    device.freq = 44100;
    device.format = AUDIO_S16SYS;
    device.channels = 2;
    device.samples = 512;
    const SoundClip clip = DecodeWaveBytes(data, size, device);
    if (clip.size() % 4 != 0) {
        std::abort();  // half a stereo 16-bit frame would shift every later clip
    }
    return 0;
}
