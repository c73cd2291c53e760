// UpdateBallSpin: the turn about x follows the ball's motion along z, the turn
// about z its motion along x. Formulas follow the precision rule of
// game/precision.h: in double from the stored floats, rounded to float once
// when stored.
#include "game/ball_spin.h"

#include "game/game_state.h"
#include "game/precision.h"

namespace {

constexpr double kSpinGain = static_cast<double>(0.2f);  // single precision, widened
constexpr double kSpinCapFactor = 5.0;                   // exact
constexpr double kSpinDamping = 0.99;                    // double

// Keeps the rate within the size of velocity × 5. A rate equal to the cap stays.
void CapRate(float& rate, float velocity) {
    const double cap = AbsF(static_cast<float>(double{velocity} * kSpinCapFactor));
    if (cap < rate) {
        rate = static_cast<float>(cap);
    }
    if (-cap > rate) {
        rate = static_cast<float>(-cap);
    }
}

}  // namespace

void UpdateBallSpin() {
    GameState& s = gameState;

    // 1. The x rate follows the motion along z.
    s.spinRateX = static_cast<float>(double{s.ballVelZ} * kSpinGain + s.spinRateX);
    // 2. Cap of the x rate, before the damping, so the used rate never exceeds 0.99 × cap.
    CapRate(s.spinRateX, s.ballVelZ);
    // 3. The z rate follows the motion along x.
    s.spinRateZ = static_cast<float>(double{s.ballVelX} * kSpinGain + s.spinRateZ);
    // 4. Cap of the z rate.
    CapRate(s.spinRateZ, s.ballVelX);
    // 5. Damping of both rates.
    s.spinRateX = static_cast<float>(double{s.spinRateX} * kSpinDamping);
    s.spinRateZ = static_cast<float>(double{s.spinRateZ} * kSpinDamping);
    // 6. Turn by the damped rates: positive ballVelZ drives the x angle up, positive ballVelX
    // drives the z angle down.
    s.spinAngleX = static_cast<float>(double{s.spinRateX} + s.spinAngleX);
    s.spinAngleZ = static_cast<float>(double{s.spinAngleZ} - s.spinRateZ);
}
