// One step of the menu's highlight animation. Each value is a stored float;
// every update is worked out in double from the stored values and the
// double-precision constants below, and rounded once when it is stored.
#include "game/menu_animation.h"

#include "game/game_state.h"

namespace {

constexpr double kRise = 0.025;     // the selected button's alpha gain per step
constexpr double kSink = 0.01;      // the other button's alpha loss per step
constexpr float kAlphaCap = 0.75f;  // exact in either precision
constexpr float kAlphaFloor = 0.25f;
constexpr double kGlowRest = 0.5;    // the level the glow spring pulls toward
constexpr double kGlowStep = 0.004;  // the share of the rate the glow takes per step

float Stored(double value) {
    return static_cast<float>(value);
}

// The selected button rises and glows; the other sinks and is held dark.
void StepToward(float& selectedAlpha, float& otherAlpha, float& selectedGlow,
                float& selectedGlowRate, float& otherGlow, float& otherGlowRate) {
    selectedAlpha = Stored(static_cast<double>(selectedAlpha) + kRise);
    otherAlpha = Stored(static_cast<double>(otherAlpha) - kSink);
    // Both limits are tested after both changes, and both strictly.
    if (selectedAlpha > kAlphaCap) {
        selectedAlpha = kAlphaCap;
    }
    if (otherAlpha < kAlphaFloor) {
        otherAlpha = kAlphaFloor;
    }
    otherGlow = 0.0f;
    otherGlowRate = 0.0f;
    // An undamped spring: the rate takes the glow from before this step, the
    // glow the rate just updated, so the swing neither grows nor decays.
    selectedGlowRate = Stored(static_cast<double>(selectedGlowRate) +
                              (kGlowRest - static_cast<double>(selectedGlow)));
    selectedGlow = Stored(static_cast<double>(selectedGlow) +
                          static_cast<double>(selectedGlowRate) * kGlowStep);
}

}  // namespace

void StepMenuAnimation() {
    GameState& s = gameState;
    if (s.playAgainSelected) {
        StepToward(s.playAgainAlpha, s.exitAlpha, s.playAgainGlow, s.playAgainGlowRate, s.exitGlow,
                   s.exitGlowRate);
    } else if (s.exitSelected) {
        StepToward(s.exitAlpha, s.playAgainAlpha, s.exitGlow, s.exitGlowRate, s.playAgainGlow,
                   s.playAgainGlowRate);
    }
}
