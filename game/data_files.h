// The game's data files, each named once: the seven textures, by paths from
// the working folder, and the five clips, by bare file names there. The game,
// the asset generator (and through it its build step) and the tests all take
// the names from here.
#pragma once

#include <array>
#include <cstddef>

#include "game/texture_slot.h"

// Indexed by TextureSlot.
inline constexpr std::array<const char*, kTextureSlotCount> kTextureFiles = {
    "texture/BlueGrain.bmp", "texture/wood5.bmp", "texture/wood2_green.bmp",
    "texture/wood2_red.bmp", "texture/wood4.bmp", "texture/PlayAgain.bmp",
    "texture/Exit.bmp",
};

inline constexpr const char* TextureFileName(TextureSlot slot) {
    return kTextureFiles[static_cast<std::size_t>(slot)];
}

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

inline constexpr const char* ClipFileName(Clip clip) {
    return kClipFiles[static_cast<std::size_t>(clip)];
}
