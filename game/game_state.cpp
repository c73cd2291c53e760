// The one GameState of the run, and the rally restart.
#include "game/game_state.h"

GameState gameState;

void ResetRally() {
    gameState.ballX = kRallyStartBallX;
    gameState.ballY = kRallyStartBallY;
    gameState.ballZ = kRallyStartBallZ;
    gameState.ballVelX = kRallyStartBallVelX;
    gameState.ballVelZ = kRallyStartBallVelZ;
    gameState.menuShown = true;
}
