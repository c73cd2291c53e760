// GameState: the one record of everything the game knows between frames.
// Every part of the program reads and writes these fields directly; there is
// exactly one instance, `gameState`, for the whole run.
#pragma once

#include <array>
#include <cstddef>

#include "game/texture_slot.h"

struct GLUquadric;  // GLU's quadric object; the record only holds the pointer

inline constexpr std::size_t kKeyCount = 256;

// Where the ball stands and how it moves off at the start of a rally: the
// record's first values, and what ResetRally puts back after every point.
inline constexpr float kRallyStartBallX = 0.0f;
inline constexpr float kRallyStartBallY = -1.75f;
inline constexpr float kRallyStartBallZ = -15.0f;
inline constexpr float kRallyStartBallVelX = 1.0f;
inline constexpr float kRallyStartBallVelZ = 1.3f;

struct GameState {
    // Input: written by the window procedure and the keyboard rules.
    std::array<bool, kKeyCount> keyDown{};  // indexed by virtual-key code
    bool windowActive = true;               // false while minimised
    bool escLatch = false;
    bool upLatch = false;
    bool downLatch = false;

    // Menu and its animation.
    bool menuShown = true;
    bool playAgainSelected = true;
    bool exitSelected = false;
    float playAgainAlpha = 0.25f;
    float exitAlpha = 0.25f;
    float playAgainGlow = 0.0f;
    float exitGlow = 0.0f;
    float playAgainGlowRate = 0.0f;
    float exitGlowRate = 0.0f;

    // Ball.
    float ballX = kRallyStartBallX;
    float ballY = kRallyStartBallY;
    float ballZ = kRallyStartBallZ;
    float ballVelX = kRallyStartBallVelX;
    float ballVelZ = kRallyStartBallVelZ;
    float ballSpeed = 0.0f;
    float playerDistance = 0.0f;
    float cpuDistance = 0.0f;

    // Paddles.
    float playerX = 0.0f;
    float playerY = -1.75f;
    float playerZ = -5.75f;
    float playerVelX = 0.0f;
    float playerVelZ = 0.0f;
    float cpuX = 0.0f;
    float cpuY = -1.75f;
    float cpuZ = -16.25f;
    float cpuVelX = 0.0f;

    // Effects: light flash, ball spin, tunnel roll.
    float flashRed = 0.0f;
    float flashGreen = 0.0f;
    float flashBlue = 0.0f;
    float spinAngleX = 0.0f;
    float spinAngleZ = 0.0f;
    float spinRateX = 0.0f;
    float spinRateZ = 0.0f;
    float tunnelAngle = 0.0f;

    // Rendering handles, created once at start-up and kept to the end.
    GLUquadric* quadric = nullptr;
    std::array<unsigned int, kTextureSlotCount> textures{};
};

extern GameState gameState;

// The texture name of one slot.
inline unsigned int& TextureOf(TextureSlot slot) {
    return gameState.textures[static_cast<std::size_t>(slot)];
}

// Puts the ball back for the next rally and raises the menu.
void ResetRally();
