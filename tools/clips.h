// The game's five sound clips, synthesised: two knocks of the ball, the menu tick and the
// phrases for a won and a lost point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NamedClip {
    std::string fileName;
    std::vector<std::int16_t> samples;  // 44100 Hz mono
};

// The five clips in the order of game/data_files.h: the return, the wall, the menu tick,
// the won point and the lost point.
std::vector<NamedClip> SynthesiseClips();
