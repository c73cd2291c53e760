// Named WAV files, good and malformed, shared by the sound fault tests and the
// fuzz seeds: every sample format the game might be handed, and the ways a
// file can be short, lying or nonsense.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WaveCase {
    std::string name;
    // Plays: it must decode to a clip. Silent: it must not. Files whose sizes
    // lie may go either way; they are only required not to crash.
    enum Expect { Plays, Silent, Either } expect = Either;
    std::vector<std::uint8_t> bytes;
};

std::vector<WaveCase> WaveCases();
