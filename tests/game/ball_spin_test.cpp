// The ball spin: the first update from rest, settling at the caps, the cut to a
// smaller cap, the slow sign change, and the caps at 0 and at their exact value.
#include <string>
#include <vector>

#include "game/ball_spin.h"
#include "game/game_state.h"
#include "tests/game/rule_checks.h"

namespace {

class BallSpinTest : public ::testing::Test {
  protected:
    void SetUp() override { gameState = GameState{}; }

    static void Updates(int count) {
        for (int i = 0; i < count; ++i) {
            UpdateBallSpin();
        }
    }
};

// The start-up velocity (1.0, 1.3): the rates climb and both reach their caps at the
// 29th update, then stay there.
TEST_F(BallSpinTest, SettlesAtTheCapsAtTheTwentyNinthUpdate) {
    UpdateBallSpin();
    // 0.2574 is a rounding of the stored x rate: it comes from the rule's two roundings.
    const float rateX = Round(double{Round(double{1.3f} * Single(0.2f) + 0.0f)} * 0.99);
    ExpectFields(gameState, {FIELD(spinRateX, rateX), FIELD(spinAngleX, rateX),
                             FIELD(spinRateZ, 0.198f), FIELD(spinAngleZ, -0.198f)});
    EXPECT_EQ(Figure(rateX, 4), "0.2574");

    Updates(27);
    EXPECT_LT(gameState.spinRateX, 6.435f) << "28th update";
    EXPECT_LT(gameState.spinRateZ, 4.95f) << "28th update";
    for (int update = 29; update <= 40; ++update) {
        const float angleX = gameState.spinAngleX;
        UpdateBallSpin();
        ExpectFields(gameState, {FIELD(spinRateX, 6.435f), FIELD(spinRateZ, 4.95f)});
        EXPECT_GT(gameState.spinAngleX, angleX) << "update " << update;
    }
}

TEST_F(BallSpinTest, LeftwardBallSettlesAtMinusCapAndTurnsTheOtherWay) {
    gameState.ballVelX = -1.0f;
    Updates(29);
    const float angleZ = gameState.spinAngleZ;
    UpdateBallSpin();
    ExpectFields(gameState,
                 {FIELD(spinRateZ, -4.95f), FIELD(spinAngleZ, Round(double{angleZ} + 4.95f))});
}

// A reversed ball whose cap still exceeds the rate: the rate moves by 0.2 × the new
// component each update and first turns negative at the 20th.
TEST_F(BallSpinTest, ReversedBallChangesTheRateSignAtTheTwentiethUpdate) {
    gameState.spinRateX = 6.435f;
    gameState.ballVelZ = -1.485f;
    UpdateBallSpin();
    const float rateX = Round(double{Round(double{-1.485f} * Single(0.2f) + 6.435f)} * 0.99);
    ExpectFields(gameState, {FIELD(spinRateX, rateX)});
    EXPECT_EQ(Figure(rateX, 4), "6.077");
    Updates(18);
    EXPECT_GT(gameState.spinRateX, 0.0f) << "19th update";
    UpdateBallSpin();
    EXPECT_LT(gameState.spinRateX, 0.0f) << "20th update";
}

static_assert(static_cast<float>(double{1.0f} * Single(0.2f) + 4.8f) == 5.0f);

// 0.2 is held in single precision: with a double 0.2 this rate would round differently.
TEST_F(BallSpinTest, GainIsSinglePrecision) {
    gameState.ballVelX = 0.0f;
    gameState.ballVelZ = 0.1f;
    const float rule = Round(double{Round(double{0.1f} * Single(0.2f) + 0.0f)} * 0.99);
    ASSERT_NE(Bits(rule), Bits(Round(double{Round(double{0.1f} * 0.2 + 0.0f)} * 0.99)));
    UpdateBallSpin();
    ExpectFields(gameState, {FIELD(spinRateX, rule)});
}

struct SpinCase {
    const char* name;
    float ballVelX;
    float ballVelZ;
    float spinRateX;
    float spinRateZ;
    std::vector<FieldValue> after;  // after one update from angles (10, 20)
};

void PrintTo(const SpinCase& row, std::ostream* out) {
    *out << row.name;
}

// clang-format off
const SpinCase kSpinCases[] = {
    // name                         ballVelX,Z     spinRateX,Z    after one update
    {"SmallerCapCutsTheRateAtOnce", 1.0f,  -0.5f, 6.435f, 0.0f,   {FIELD(spinRateX, 2.475f)}},
    {"ZeroComponentStopsItsRate",   0.0f,  0.0f,  6.435f, 4.95f,  {FIELD(spinRateX, 0.0f), FIELD(spinRateZ, 0.0f),
                                                                   FIELD(spinAngleX, 10.0f), FIELD(spinAngleZ, 20.0f)}},
    // 4.8 plus 0.2 rounds to exactly 5, the cap of a component of size 1.0.
    {"RateEqualToItsCapIsKept",     -1.0f, 1.0f,  4.8f,   -4.8f,  {FIELD(spinRateX, 4.95f), FIELD(spinRateZ, -4.95f)}},
};
// clang-format on

class SpinCaseTest : public BallSpinTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinCaseTest, OneUpdate) {
    const SpinCase& c = GetParam();
    gameState.ballVelX = c.ballVelX;
    gameState.ballVelZ = c.ballVelZ;
    gameState.spinRateX = c.spinRateX;
    gameState.spinRateZ = c.spinRateZ;
    gameState.spinAngleX = 10.0f;
    gameState.spinAngleZ = 20.0f;
    UpdateBallSpin();
    ExpectFields(gameState, c.after);
}

INSTANTIATE_TEST_SUITE_P(Caps, SpinCaseTest, ::testing::ValuesIn(kSpinCases), CaseName());

}  // namespace
