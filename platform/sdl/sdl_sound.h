// Sound on the SDL backend: the device opened at start, and the decoding of a
// WAV clip into its format with the limits on what one clip may cost.
#pragma once

#include <SDL.h>

#include <cstddef>

#include "platform/platform.h"
#include "platform/program_entry.h"
#include "platform/sdl/sdl_backend.h"

// Limits on what one clip may cost once decoded; past any of them it is silent.
// The game's clips last under two seconds and grow twice (mono to stereo);
// an 8 kHz 8-bit mono clip grows 22 times.
inline constexpr Uint64 kMaxClipSeconds = 60;           // at its own rate, so at the device's
inline constexpr Uint64 kMaxClipGrowth = 1024;          // decoded bytes for each byte of its file
inline constexpr Uint64 kMaxClipWorkBytes = 256 << 20;  // SDL's conversion buffer
// A clip file larger than this is not read at all: a minute of 44.1 kHz 16-bit
// stereo is 10.6 MB. It also bounds the time SDL spends decoding one file
// before the limits above can be judged (16 MB of ADPCM: about 0.3 s).
inline constexpr std::size_t kMaxClipFileBytes = std::size_t{16} << 20;

// Decodes a whole WAV file held in memory into the device's format; empty when
// it cannot be played or is past the limits. Reads nothing outside [bytes, bytes + size).
SoundClip DecodeWaveBytes(const Uint8* bytes, std::size_t size, const SDL_AudioSpec& device);
// Opens the sound device and decodes the given clips; on any failure the game
// stays silent. Other clips are decoded at their first play.
void OpenSoundDevice(const WaveFiles& clips);
