// RunFrame and DrawMenuOverlay: each frame's rule steps and drawing, in the
// order that makes what is drawn the state of this very step.
#include "app/frame.h"

#include "game/ball_spin.h"
#include "game/game_state.h"
#include "game/menu_animation.h"
#include "game/rally.h"
#include "render/menu_overlay.h"
#include "render/scene.h"

void RunFrame() {
    ClearFrame();
    // While the menu is up the ball, the paddles and the flash stand still.
    if (!gameState.menuShown) {
        StepRally();
    }
    DrawScene();
    // After the drawing, so each frame shows the spin the previous one produced.
    UpdateBallSpin();
}

void DrawMenuOverlay() {
    // The drawing uses the values of this very step.
    StepMenuAnimation();
    DrawMenuButtons();
}
