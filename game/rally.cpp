// StepRally: fades the flashes, measures both distances, ends a point, lets
// either paddle return the ball, bounces it off the side walls, moves it, and
// moves both paddles, in that order, every step.
// Every formula follows the precision rule of game/precision.h.
#include "game/rally.h"

#include <cmath>

#include "game/game_state.h"
#include "game/precision.h"
#include "game/sound.h"

namespace {

// Limits and thresholds, exact in either precision; compared with and stored
// into float fields.
constexpr float kFlashFloor = 0.0f;
constexpr float kPointLostZ = 1.0f;   // the ball is past the player
constexpr float kPointWonZ = -19.0f;  // the ball is past the computer
constexpr float kReach = 0.75f;       // paddle radius 0.5 plus ball radius 0.25
constexpr float kDampingLimit = 0.25f;
constexpr float kWallX = 2.5f;          // floor half-width 2.75 less the ball radius
constexpr float kPaddleLimitX = 2.25f;  // floor half-width less the paddle radius
constexpr float kPlayerFarZ = -7.0f;
constexpr float kPlayerNearZ = -5.75f;

// Factors, exact.
constexpr double kDeflectionSpeedFactor = 5.0;
constexpr double kPaddleThrust = 5.0;

// Factors held in double precision.
constexpr double kFlashFade = 0.01;
constexpr double kDamping = 0.99;
constexpr double kPlayerFrictionX = 0.95;
constexpr double kPlayerFrictionZ = 0.93;
constexpr double kCpuFriction = 0.95;

// Factors held in single precision: the float nearest the decimal, widened.
constexpr double kDeflectionGain = static_cast<double>(0.3184713f);
constexpr double kNudge = static_cast<double>(0.1f);
constexpr double kBallStep = static_cast<double>(0.04f);
constexpr double kCpuGain = static_cast<double>(0.2f);
constexpr double kCpuStep = static_cast<double>(0.04f);

// The in-plane distance between two points, from differences rounded to float.
float Distance(float x1, float z1, float x2, float z2) {
    const float dx = static_cast<float>(double{x1} - x2);
    const float dz = static_cast<float>(double{z1} - z2);
    return static_cast<float>(std::hypot(AbsF(dx), AbsF(dz)));
}

// A paddle strictly beyond one of its limits is put back on it and stopped.
void StopAbove(float& position, float& velocity, float limit) {
    if (position > limit) {
        position = limit;
        velocity = 0.0f;
    }
}

void StopBelow(float& position, float& velocity, float limit) {
    if (position < limit) {
        position = limit;
        velocity = 0.0f;
    }
}

}  // namespace

void StepRally() {
    GameState& s = gameState;

    // 1. Fade the flashes, all three first, then floor each at 0.
    s.flashRed = static_cast<float>(double{s.flashRed} - kFlashFade);
    s.flashGreen = static_cast<float>(double{s.flashGreen} - kFlashFade);
    s.flashBlue = static_cast<float>(double{s.flashBlue} - kFlashFade);
    if (s.flashRed < kFlashFloor) {
        s.flashRed = kFlashFloor;
    }
    if (s.flashGreen < kFlashFloor) {
        s.flashGreen = kFlashFloor;
    }
    if (s.flashBlue < kFlashFloor) {
        s.flashBlue = kFlashFloor;
    }

    // 2. Distances to both paddles; not measured again in this step, even after a restart.
    s.playerDistance = Distance(s.ballX, s.ballZ, s.playerX, s.playerZ);
    s.cpuDistance = Distance(s.ballX, s.ballZ, s.cpuX, s.cpuZ);

    // 3. End of the point: the clip holds the whole program until it ends; the step goes on.
    if (s.ballZ > kPointLostZ) {
        PlayClip(Clip::PointLost, ClipMode::Sync);
        ResetRally();
    } else if (s.ballZ < kPointWonZ) {
        PlayClip(Clip::PointWon, ClipMode::Sync);
        ResetRally();
    }

    // 4. Player return: reverse, deflect by offset, speed and paddle motion, damp, nudge.
    if (s.ballVelZ > 0.0f && s.playerDistance < kReach) {
        PlayClip(Clip::Return, ClipMode::Async);
        s.ballVelZ = -s.ballVelZ;
        s.flashGreen = 1.0f;
        s.ballSpeed = static_cast<float>(std::hypot(AbsF(s.ballVelX), AbsF(s.ballVelZ)));
        s.ballVelX = static_cast<float>((double{s.ballX} - s.playerX) *
                                            (double{s.ballSpeed} * kDeflectionSpeedFactor) *
                                            kDeflectionGain +
                                        s.ballVelX + s.playerVelX);
        s.ballVelZ = static_cast<float>(double{s.playerVelZ} * kPaddleThrust + s.ballVelZ);
        if (s.ballVelX > kDampingLimit || s.ballVelX < -kDampingLimit) {
            s.ballVelX = static_cast<float>(double{s.ballVelX} * kDamping);
        }
        if (s.ballVelZ > kDampingLimit || s.ballVelZ < -kDampingLimit) {
            s.ballVelZ = static_cast<float>(double{s.ballVelZ} * kDamping);
        }
        s.ballZ = static_cast<float>(double{s.ballVelZ} * kNudge + s.ballZ);
    }

    // 5. Computer return: reverse and nudge only; no deflection, no damping.
    if (s.ballVelZ < 0.0f && s.cpuDistance < kReach) {
        PlayClip(Clip::Return, ClipMode::Async);
        s.ballVelZ = -s.ballVelZ;
        s.flashRed = 1.0f;
        s.ballZ = static_cast<float>(double{s.ballVelZ} * kNudge + s.ballZ);
    }

    // 6. Side walls, tested before the move; the negation ignores the sign it finds.
    if (s.ballX > kWallX) {
        s.ballVelX = -s.ballVelX;
        s.ballX = kWallX;
        PlayClip(Clip::Wall, ClipMode::Async);
    }
    if (s.ballX < -kWallX) {
        s.ballVelX = -s.ballVelX;
        s.ballX = -kWallX;
        PlayClip(Clip::Wall, ClipMode::Async);
    }

    // 7. Ball motion; ballY never changes.
    s.ballX = static_cast<float>(double{s.ballVelX} * kBallStep + s.ballX);
    s.ballZ = static_cast<float>(double{s.ballVelZ} * kBallStep + s.ballZ);

    // 8. Player paddle: friction, move with the reduced velocities, then the four limits.
    s.playerVelX = static_cast<float>(double{s.playerVelX} * kPlayerFrictionX);
    s.playerVelZ = static_cast<float>(double{s.playerVelZ} * kPlayerFrictionZ);
    s.playerX = static_cast<float>(double{s.playerVelX} + s.playerX);
    s.playerZ = static_cast<float>(double{s.playerVelZ} + s.playerZ);
    StopAbove(s.playerX, s.playerVelX, kPaddleLimitX);
    StopBelow(s.playerX, s.playerVelX, -kPaddleLimitX);
    StopBelow(s.playerZ, s.playerVelZ, kPlayerFarZ);
    StopAbove(s.playerZ, s.playerVelZ, kPlayerNearZ);

    // 9. Computer paddle: limits before the move, so it may end a step just beyond them.
    StopAbove(s.cpuX, s.cpuVelX, kPaddleLimitX);
    StopBelow(s.cpuX, s.cpuVelX, -kPaddleLimitX);
    s.cpuVelX =
        static_cast<float>(((double{s.ballX} - s.cpuX) * kCpuGain + s.cpuVelX) * kCpuFriction);
    s.cpuX = static_cast<float>(double{s.cpuVelX} * kCpuStep + s.cpuX);
}
