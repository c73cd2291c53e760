// The two returns the tests play out from, as plain arrangements of the record:
// the worked player return (the ball one step before it meets the player's
// paddle, which is moving), and a computer return (the ball 0.65 in front of
// the computer's paddle, moving toward it). The rule tests step them; the scene
// tests draw the flash each brings.
#pragma once

#include "game/game_state.h"

inline void ArrangeWorkedPlayerReturn(GameState& s) {
    s.ballX = 0.5f;
    s.ballZ = -6.4f;
    s.ballVelX = 1.0f;
    s.ballVelZ = 1.3f;
    s.playerX = 0.25f;
    s.playerZ = -5.75f;
    s.playerVelX = 0.02f;
    s.playerVelZ = -0.04f;
}

inline void ArrangeComputerReturn(GameState& s) {
    s.ballZ = -15.6f;
    s.ballVelX = 0.3f;
    s.ballVelZ = -1.2f;
}
