// The game's data files, each named once: the five clips, by bare file names
// in the working folder. The game, the asset generator, its build step and the
// tests all take the names from here; the build reads this file as text, so
// every name stands alone in double quotes.
#pragma once

#include <array>
#include <cstddef>

// The clips, in the order the generator makes them.
enum class Clip : std::size_t {
    Return,     // a paddle returns the ball
    Wall,       // the ball hits a side wall
    MenuMove,   // the menu's highlight moves
    PointWon,   // the ball got past the computer
    PointLost,  // the ball got past the player
};

inline constexpr std::size_t kClipCount = 5;

// Indexed by Clip.
inline constexpr std::array<const char*, kClipCount> kClipFiles = {
    "tennis.wav", "tennis1.wav", "type.wav", "youwin.wav", "youlost.wav",
};

inline constexpr const char* ClipFile(Clip clip) {
    return kClipFiles[static_cast<std::size_t>(clip)];
}
