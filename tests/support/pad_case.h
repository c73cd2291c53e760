// A case of the game-controller tables, the same for every backend's: the
// actions made before each frame (each test writes its own) and the keys
// each frame then sees down.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct PadCase {
    std::string name;
    std::vector<std::vector<std::string>> actions;  // made before each frame
    std::vector<std::string> frames;                // the keys down in each frame, by name
};

inline void PrintTo(const PadCase& c, std::ostream* out) {
    *out << c.name;
}
