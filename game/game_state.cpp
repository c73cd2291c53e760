// The one GameState of the run, and the rally restart.
#include "game/game_state.h"

GameState gameState;

void ResetRally() {
    gameState.ballX = 0.0f;
    gameState.ballY = -1.75f;
    gameState.ballZ = -15.0f;
    gameState.ballVelX = 1.0f;
    gameState.ballVelZ = 1.3f;
    gameState.menuShown = true;
}
