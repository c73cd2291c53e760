// ApplyKeyboardRules: the key image of GameState turned into menu actions and
// paddle steering, once a frame after the buffer swap.
#include "app/keyboard_rules.h"

#include "game/game_state.h"
#include "game/sound.h"
#include "platform/platform.h"

namespace {

constexpr double kSteeringStep = 0.005;  // double; each sum rounded once when stored

bool Held(VirtualKey key) {
    return gameState.keyDown[key];
}

void Steer(float& velocity, double change) {
    velocity = static_cast<float>(static_cast<double>(velocity) + change);
}

// Up and Down both move the highlight to the other button, once per press.
void MoveHighlight(VirtualKey key, bool& latch) {
    if (Held(key)) {
        if (!latch) {
            PlayClip(Clip::MenuMove, ClipMode::Async);
            gameState.playAgainSelected = !gameState.playAgainSelected;
            gameState.exitSelected = !gameState.exitSelected;
            latch = true;
        }
    } else {
        latch = false;
    }
}

}  // namespace

bool ApplyKeyboardRules() {
    GameState& s = gameState;

    // Escape toggles the menu once per press, whatever the menu state.
    if (Held(kKeyEscape)) {
        if (!s.escLatch) {
            s.escLatch = true;
            s.menuShown = !s.menuShown;
        }
    } else {
        s.escLatch = false;
    }

    // The rest follows the menu state as Escape has just left it.
    if (!s.menuShown) {
        // Opposite keys held together cancel; the Up/Down latches are left alone.
        if (Held(kKeyUp)) {
            Steer(s.playerVelZ, -kSteeringStep);
        }
        if (Held(kKeyDown)) {
            Steer(s.playerVelZ, kSteeringStep);
        }
        if (Held(kKeyRight)) {
            Steer(s.playerVelX, kSteeringStep);
        }
        if (Held(kKeyLeft)) {
            Steer(s.playerVelX, -kSteeringStep);
        }
        return false;
    }

    MoveHighlight(kKeyUp, s.upLatch);
    MoveHighlight(kKeyDown, s.downLatch);

    // Enter has no latch: it acts in every frame in which it is held.
    if (Held(kKeyEnter)) {
        if (s.playAgainSelected) {
            s.menuShown = false;
            return false;
        }
        return true;
    }
    return false;
}
