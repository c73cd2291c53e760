// Stand-in until the scene drawing lands: the rules of play run, nothing is drawn yet.
#include "render/scene.h"

#include "game/ball_spin.h"
#include "game/game_state.h"
#include "game/rally.h"

void RunFrame() {
    if (!gameState.menuShown) {
        StepRally();
    }
    // The drawing comes with the scene, between the step and the spin.
    UpdateBallSpin();
}
