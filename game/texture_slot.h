// The seven textures of the game, in the order they are loaded; the values
// index GameState::textures.
#pragma once

#include <cstddef>

enum class TextureSlot : std::size_t {
    Ball,
    Floor,
    PlayerPaddle,
    CpuPaddle,
    Tunnel,
    PlayAgain,
    Exit,
};

inline constexpr std::size_t kTextureSlotCount = 7;
