// The game's five sound clips, synthesised: two knocks of the ball, the menu tick and the
// phrases for a won and a lost point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Clip {
    std::string fileName;
    std::vector<std::int16_t> samples;  // 44100 Hz mono
};

// "tennis.wav", "tennis1.wav", "type.wav", "youwin.wav", "youlost.wav", in that order.
std::vector<Clip> SynthesiseClips();
