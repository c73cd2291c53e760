// The rally step: the worked player return value for value, and a table of
// the boundaries and special cases of every stage.
#include <cmath>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/precision.h"
#include "game/rally.h"
#include "tests/game/played_clips.h"
#include "tests/game/rule_checks.h"
#include "tests/game/worked_return.h"

namespace {

// The table rows further down copy these strings into their sound lists while the globals are
// being set up. Globals of one source file are built in the order they stand, so these four must
// stay above kRallyCases.
const std::string kReturnClip = "sound \"tennis.wav\" async";
const std::string kWallClip = "sound \"tennis1.wav\" async";
const std::string kLostClip = "sound \"youlost.wav\" sync";
const std::string kWonClip = "sound \"youwin.wav\" sync";

// A fresh record with the rally running, and no clip played yet.
class RallyTest : public ::testing::Test {
  protected:
    // Runs before each test, table rows included. The game record and the clip list are both
    // globals that outlive a test, so leftovers from one test would reach the next without this
    // reset.
    void SetUp() override {
        gameState = GameState{};
        // With the menu down at the start, menuShown can only be true at the end if the step
        // itself raised it, which is how the tests recognise the end of a point.
        gameState.menuShown = false;
        PlayedClips().clear();
    }
};

// One step in which the stages feed each other: the distances come from the positions before the
// move, the return changes the velocity, the ball moves with the changed velocity, and the
// computer then chases the moved ball. The expected numbers hold only in that order.
TEST_F(RallyTest, WorkedPlayerReturn) {
    GameState& s = gameState;
    ArrangeWorkedPlayerReturn(s);

    StepRally();

    // These figures are the floats nearest the decimals as printed.
    ExpectFields(s, {
                        FIELD(ballX, 0.5662474f),
                        FIELD(ballZ, -6.6079f),
                        FIELD(ballVelZ, -1.485f),
                        FIELD(playerX, 0.269f),
                        FIELD(playerZ, -5.7872f),
                        FIELD(playerVelX, 0.019f),
                        FIELD(playerVelZ, -0.0372f),
                        FIELD(flashGreen, 1.0f),
                        FIELD(playerDistance, 0.6964195f),
                        FIELD(cpuDistance, 9.862682f),
                        FIELD(flashRed, 0.0f),
                        FIELD(flashBlue, 0.0f),
                        FIELD(ballY, -1.75f),
                        FIELD(cpuZ, -16.25f),
                    });

    // For these four the printed figure is only a rounding: the stored float is not the
    // one nearest the decimal. The expected value is worked by the rule, one double chain
    // per store, and must print as the figure.
    const float speed = Round(std::hypot(1.0, double{1.3f}));
    // The ball is 0.25 to the right of the paddle: 0.25 × (1.640122 × 5) × 0.3184713 is 0.652915,
    // and adding the old velocity 1.0 and the paddle's 0.02 gives 1.672915. The paddle velocity
    // counts before friction, which leaves 0.019 of it. The speed is rounded first because it is
    // itself a stored field.
    const float deflected =
        Round((double{0.5f} - 0.25f) * (double{speed} * 5.0) * Single(0.3184713f) + 1.0f + 0.02f);
    // Damping is a second store, so it starts from the rounded deflection: 1.672915 × 0.99 is
    // 1.656186. The ball then moves by 0.04 of that, from 0.5 to 0.5662474.
    const float velX = Round(double{deflected} * 0.99);
    // The computer steers at the ball's x after the move, 0.5662474, not at the 0.5 it had before:
    // 0.5662474 × 0.2 × 0.95 is 0.107587. Gain and friction share one rounding.
    const float cpuVelX = Round(((double{0.5662474f} - 0.0f) * Single(0.2f) + 0.0f) * 0.95);
    const float cpuX = Round(double{cpuVelX} * Single(0.04f) + 0.0f);
    ExpectFields(s, {
                        FIELD(ballSpeed, speed),
                        FIELD(ballVelX, velX),
                        FIELD(cpuVelX, cpuVelX),
                        FIELD(cpuX, cpuX),
                    });
    // The text comparison ties the worked values to the printed figures, to seven significant
    // digits with trailing zeros kept, as in 0.1075870.
    EXPECT_EQ(Figure(s.ballSpeed, 7), "1.640122");
    EXPECT_EQ(Figure(deflected, 7), "1.672915");
    EXPECT_EQ(Figure(s.ballVelX, 7), "1.656186");
    EXPECT_EQ(Figure(s.cpuVelX, 7), "0.1075870");
    EXPECT_EQ(Figure(s.cpuX, 7), "0.004303480");
    EXPECT_NE(Bits(s.ballVelX), Bits(1.656186f));  // the figure alone would not do

    EXPECT_FALSE(s.menuShown);
    // The whole list is compared, so a second clip or a missing one fails as surely as a wrong
    // one.
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{kReturnClip});
}

// One step, or several, from a fresh record changed by `arrange`; `eachStep` runs before
// every step, the way a held arrow key feeds the paddle between frames.
struct RallyCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all a row
    // needs has to be written inside it.
    void (*arrange)(GameState&);
    void (*eachStep)(GameState&) = nullptr;
    int steps = 1;
    bool menuShown = false;
    // An expectation even when left out: the empty default means the row must play nothing.
    std::vector<std::string> sounds{};  // none unless given
    std::vector<FieldValue> fields;
};

// GoogleTest finds this through the type's namespace and uses it to describe a row when a test
// fails, in place of a dump of its bytes.
void PrintTo(const RallyCase& row, std::ostream* out) {
    *out << row.name;
}

// Zeroes both velocity components, so a row that wants one of them must set it after this call.
void StillBallAt(GameState& s, float x, float z) {
    s.ballX = x;
    s.ballZ = z;
    s.ballVelX = 0.0f;
    s.ballVelZ = 0.0f;
}

const RallyCase kRallyCases[] = {
    {.name = "BallZExactlyOneEndsNothing",
     .arrange = [](GameState& s) { s.ballZ = 1.0f; },
     .fields = {FIELD(ballX, 0.04f), FIELD(ballVelX, 1.0f), FIELD(ballVelZ, 1.3f)}},
    {.name = "BallZExactlyMinus19EndsNothing",
     .arrange =
         [](GameState& s) {
             // The limit is tested before the move. The ball leaves this step at -19.052, already
             // past the limit, yet the point is not over, so a test made after the move would fail
             // here.
             s.ballZ = -19.0f;
             s.ballVelZ = -1.3f;
         },
     .fields = {FIELD(ballVelX, 1.0f), FIELD(ballVelZ, -1.3f)}},
    // After a point the ball restarts and still moves once; the paddles, the flashes
    // and ballSpeed keep what they had.
    {.name = "PastThePlayerLosesThePoint",
     .arrange =
         [](GameState& s) {
             // The position and ballVelX start away from their restart values, so the restart has
             // to write them. The ball goes back to x 0, z -15 and then moves by 0.04 × (1.0,
             // 1.3), which gives the expected 0.04 and -14.948.
             s.ballX = -1.0f;
             s.ballZ = 1.01f;
             s.ballVelX = -2.0f;
             s.ballSpeed = 3.0f;
             s.playerX = 1.0f;
         },
     .menuShown = true,
     .sounds = {kLostClip},
     .fields = {FIELD(ballX, 0.04f), FIELD(ballY, -1.75f), FIELD(ballZ, -14.948f),
                FIELD(ballVelX, 1.0f), FIELD(ballVelZ, 1.3f), FIELD(ballSpeed, 3.0f),
                FIELD(playerX, 1.0f)}},
    {.name = "PastTheComputerWinsThePoint",
     .arrange =
         [](GameState& s) {
             s.ballX = 1.0f;
             s.ballZ = -19.01f;
             s.ballVelZ = -1.3f;
             s.ballSpeed = 3.0f;
         },
     .menuShown = true,
     .sounds = {kWonClip},
     .fields = {FIELD(ballX, 0.04f), FIELD(ballY, -1.75f), FIELD(ballZ, -14.948f),
                FIELD(ballVelX, 1.0f), FIELD(ballVelZ, 1.3f), FIELD(ballSpeed, 3.0f)}},
    {.name = "PlayerReachExactlyIsNoReturn",
     .arrange =
         [](GameState& s) {
             // The paddle stands at x 0, z -5.75, so the distance is exactly 0.75. The ball is
             // heading for the player, which leaves the strict comparison with the reach as the
             // one thing that prevents a return. These values are exact in binary, so equality is
             // really tested.
             s.ballX = 0.75f;
             s.ballZ = -5.75f;
         },
     .fields = {FIELD(playerDistance, 0.75f), FIELD(ballVelZ, 1.3f), FIELD(flashGreen, 0.0f)}},
    {.name = "CpuReachExactlyIsNoReturn",
     .arrange =
         [](GameState& s) {
             s.ballX = 0.75f;
             s.ballZ = -16.25f;
             // A fresh ball moves towards the player; it has to head for the computer here, or the
             // direction alone would rule out the return.
             s.ballVelZ = -1.3f;
         },
     .fields = {FIELD(cpuDistance, 0.75f), FIELD(ballVelZ, -1.3f), FIELD(flashRed, 0.0f)}},
    {.name = "BallMovingAwayFromPlayerIsNoReturn",
     .arrange =
         [](GameState& s) {
             // The ball lies right on the paddle, well within reach, so only its direction stops
             // the return.
             s.ballZ = -5.75f;
             s.ballVelZ = -1.3f;
         },
     .fields = {FIELD(ballVelZ, -1.3f), FIELD(flashGreen, 0.0f)}},
    {.name = "StillBallAtPlayerIsNoReturn",
     .arrange = [](GameState& s) { StillBallAt(s, 0.0f, -5.75f); },
     .fields = {FIELD(ballVelZ, 0.0f), FIELD(flashGreen, 0.0f), FIELD(flashRed, 0.0f)}},
    {.name = "StillBallAtCpuIsNoReturn",
     .arrange = [](GameState& s) { StillBallAt(s, 0.0f, -16.25f); },
     .fields = {FIELD(ballVelZ, 0.0f), FIELD(flashGreen, 0.0f), FIELD(flashRed, 0.0f)}},
    // On the centre line with the paddle at rest only the damping touches ballVelX.
    {.name = "VelocityExactlyQuarterIsNotDamped",
     .arrange =
         [](GameState& s) {
             // Exactly 0.25 must stay as it is; a comparison that included the limit would store
             // 0.2475.
             s.ballZ = -5.75f;
             s.ballVelX = 0.25f;
             s.ballVelZ = 0.25f;
         },
     .sounds = {kReturnClip},
     .fields = {FIELD(ballVelX, 0.25f), FIELD(ballVelZ, -0.25f), FIELD(flashGreen, 1.0f)}},
    {.name = "VelocityExactlyMinusQuarterIsNotDamped",
     .arrange =
         [](GameState& s) {
             s.ballZ = -5.75f;
             s.ballVelX = -0.25f;
             s.ballVelZ = 0.25f;
         },
     .sounds = {kReturnClip},
     .fields = {FIELD(ballVelX, -0.25f), FIELD(ballVelZ, -0.25f)}},
    {.name = "VelocityAboveQuarterIsDamped",
     .arrange =
         [](GameState& s) {
             // The size is compared, not the signed value: -0.3 becomes -0.297. The z component
             // starts at 1.3, is reversed, and is damped in the same step to -1.287.
             s.ballZ = -5.75f;
             s.ballVelX = -0.3f;
         },
     .sounds = {kReturnClip},
     .fields = {FIELD(ballVelX, Round(double{-0.3f} * 0.99)),
                FIELD(ballVelZ, Round(double{-1.3f} * 0.99))}},
    {.name = "CpuReturnDoesNotDeflect",
     .arrange =
         [](GameState& s) {
             // A ballVelX of 0.3 is above the damping limit and 7.0 is no speed this ball has, so
             // their survival shows that a computer return neither damps the velocity nor works
             // out ballSpeed.
             s.ballZ = -16.25f;
             s.ballVelX = 0.3f;
             s.ballVelZ = -1.2f;
             s.ballSpeed = 7.0f;
         },
     .sounds = {kReturnClip},
     .fields = {FIELD(ballVelX, 0.3f), FIELD(ballVelZ, 1.2f), FIELD(ballSpeed, 7.0f),
                FIELD(flashRed, 1.0f), FIELD(flashGreen, 0.0f)}},
    {.name = "WallExactlyAtLimitDoesNotBounce",
     .arrange =
         [](GameState& s) {
             // The wall is tested before the move, so the ball may end the step at 2.54 without a
             // bounce.
             s.ballX = 2.5f;
             s.ballZ = -10.0f;
         },
     .fields = {FIELD(ballVelX, 1.0f), FIELD(ballX, 2.54f)}},
    {.name = "RightWallBounces",
     .arrange =
         [](GameState& s) {
             // The ball is first put back on the wall at 2.5 and then moves with the reversed
             // velocity: 2.5 - 0.04 is 2.46. From 2.51 it would have ended at 2.47.
             s.ballX = 2.51f;
             s.ballZ = -10.0f;
         },
     .sounds = {kWallClip},
     .fields = {FIELD(ballVelX, -1.0f), FIELD(ballX, 2.46f)}},
    {.name = "LeftWallBounces",
     .arrange =
         [](GameState& s) {
             s.ballX = -2.51f;
             s.ballZ = -10.0f;
             s.ballVelX = -1.0f;
         },
     .sounds = {kWallClip},
     .fields = {FIELD(ballVelX, 1.0f), FIELD(ballX, -2.46f)}},
    // Beyond the wall but already moving back in: reversed all the same.
    {.name = "WallIgnoresTheSignOfTheVelocity",
     .arrange =
         [](GameState& s) {
             // Set back to 2.5 and sent outward, the ball ends at 2.54, beyond the wall once more.
             s.ballX = 2.51f;
             s.ballZ = -10.0f;
             s.ballVelX = -1.0f;
         },
     .sounds = {kWallClip},
     .fields = {FIELD(ballVelX, 1.0f), FIELD(ballX, 2.54f)}},
    {.name = "PlayerHeldAtRightLimit",
     .arrange = [](GameState& s) { s.playerX = 2.25f; },
     .eachStep = [](GameState& s) { s.playerVelX = 0.005f; },
     .steps = 5,
     .fields = {FIELD(playerX, 2.25f), FIELD(playerVelX, 0.0f)}},
    {.name = "PlayerHeldAtLeftLimit",
     .arrange = [](GameState& s) { s.playerX = -2.25f; },
     .eachStep = [](GameState& s) { s.playerVelX = -0.005f; },
     .steps = 5,
     .fields = {FIELD(playerX, -2.25f), FIELD(playerVelX, 0.0f)}},
    {.name = "PlayerHeldAtFarLimit",
     .arrange = [](GameState& s) { s.playerZ = -7.0f; },
     .eachStep = [](GameState& s) { s.playerVelZ = -0.005f; },
     .steps = 5,
     .fields = {FIELD(playerZ, -7.0f), FIELD(playerVelZ, 0.0f)}},
    {.name = "PlayerHeldAtNearLimit",
     .arrange = [](GameState& s) { s.playerZ = -5.75f; },
     .eachStep = [](GameState& s) { s.playerVelZ = 0.005f; },
     .steps = 5,
     .fields = {FIELD(playerZ, -5.75f), FIELD(playerVelZ, 0.0f)}},
    // The limit comes before the move, so the paddle rests just beyond it.
    {.name = "CpuSettlesJustBeyondItsLimit",
     .arrange = [](GameState& s) { StillBallAt(s, 2.5f, -10.0f); },
     .steps = 500,
     .fields = {FIELD(cpuX, 2.2519f), FIELD(cpuVelX, 0.0475f), FIELD(ballX, 2.5f)}},
};

class RallyCaseTest : public RallyTest, public ::testing::WithParamInterface<RallyCase> {};

// Sound and menu are checked for every row, but only the listed fields of the record are.
TEST_P(RallyCaseTest, EndsInTheExpectedState) {
    const RallyCase& c = GetParam();
    c.arrange(gameState);
    // Most rows need one step. The computer paddle needs many to settle, after which each step
    // repeats: it is held at 2.25 with velocity 0, gains (2.5 - 2.25) × 0.2 × 0.95 = 0.0475, and
    // moves 0.0019 to 2.2519.
    for (int step = 0; step < c.steps; ++step) {
        if (c.eachStep != nullptr) {
            // Must come before the step and be repeated: the limit sets the paddle's velocity to
            // 0, so a push given once would test the limit only once.
            c.eachStep(gameState);
        }
        StepRally();
    }
    ExpectFields(gameState, c.fields);
    EXPECT_EQ(gameState.menuShown, c.menuShown);
    EXPECT_EQ(PlayedClips(), c.sounds);
}

// GoogleTest needs the generated names to be unique and made of letters, digits and underscores,
// which binds the name of a new row.
INSTANTIATE_TEST_SUITE_P(Stages, RallyCaseTest, ::testing::ValuesIn(kRallyCases), CaseName());

// One formula per row, with inputs at which the precision of its constant, or its single
// rounding, shows: worked any other way the same formula would store a different float.
struct PrecisionCase {
    const char* name;
    void (*arrange)(GameState&);
    // Holds the field to check along with its value, so the test needs no knowledge of which
    // formula the row is about.
    FieldValue byTheRule;
    float wrongPrecision;
};

void PrintTo(const PrecisionCase& row, std::ostream* out) {
    *out << row.name;
}

// A ball at rest at x, the computer paddle at rest at 0.
void CpuChases(GameState& s, float x, float cpuVelX) {
    // At z -10 the ball is more than 4 from either paddle, far outside the reach of 0.75, so no
    // return disturbs the chase. The velocity passed in is what the paddle carries into the step.
    StillBallAt(s, x, -10.0f);
    s.cpuVelX = cpuVelX;
}

const PrecisionCase kPrecisionCases[] = {
    {.name = "BallStepIsSingle",
     .arrange =
         [](GameState& s) {
             StillBallAt(s, -0.5f, -10.0f);
             // Has to follow StillBallAt, which would wipe it. The move is -0.5 + 0.9 × 0.04,
             // about -0.464.
             s.ballVelX = 0.9f;
         },
     .byTheRule = FIELD(ballX, Round(double{0.9f} * Single(0.04f) + -0.5f)),
     .wrongPrecision = Round(double{0.9f} * 0.04 + -0.5f)},
    {.name = "PlayerFrictionXIsDouble",
     .arrange = [](GameState& s) { s.playerVelX = 0.015f; },
     .byTheRule = FIELD(playerVelX, Round(double{0.015f} * 0.95)),
     .wrongPrecision = Round(double{0.015f} * Single(0.95f))},
    {.name = "PlayerFrictionZIsDouble",
     .arrange =
         [](GameState& s) {
             // Between the limits -7 and -5.75, so the hold at a limit stays out of the result and
             // friction alone decides the velocity.
             s.playerZ = -6.5f;
             s.playerVelZ = -0.049f;
         },
     .byTheRule = FIELD(playerVelZ, Round(double{-0.049f} * 0.93)),
     .wrongPrecision = Round(double{-0.049f} * Single(0.93f))},
    {.name = "CpuGainIsSingle",
     .arrange = [](GameState& s) { CpuChases(s, 0.14f, 0.0f); },
     .byTheRule = FIELD(cpuVelX, Round(((double{0.14f} - 0.0f) * Single(0.2f) + 0.0f) * 0.95)),
     .wrongPrecision = Round(((double{0.14f} - 0.0f) * 0.2 + 0.0f) * 0.95)},
    {.name = "CpuFrictionIsDouble",
     .arrange = [](GameState& s) { CpuChases(s, 0.14f, 0.0f); },
     .byTheRule = FIELD(cpuVelX, Round(((double{0.14f} - 0.0f) * Single(0.2f) + 0.0f) * 0.95)),
     .wrongPrecision = Round(((double{0.14f} - 0.0f) * Single(0.2f) + 0.0f) * Single(0.95f))},
    {.name = "CpuVelocityIsRoundedOnce",
     .arrange = [](GameState& s) { CpuChases(s, 0.1f, 0.01f); },
     .byTheRule = FIELD(cpuVelX, Round(((double{0.1f} - 0.0f) * Single(0.2f) + 0.01f) * 0.95)),
     .wrongPrecision = Round(double{Round((double{0.1f} - 0.0f) * Single(0.2f) + 0.01f)} * 0.95)},
    {.name = "CpuStepIsSingle",
     .arrange = [](GameState& s) { CpuChases(s, -2.0f, 0.0f); },
     .byTheRule =
         FIELD(cpuX, Round(double{Round(-2.0 * Single(0.2f) * 0.95)} * Single(0.04f) + 0.0f)),
     .wrongPrecision = Round(double{Round(-2.0 * Single(0.2f) * 0.95)} * 0.04 + 0.0f)},
    // Moving straight at the player at 0.5: ballSpeed is exactly 0.5, no damping of x.
    {.name = "DeflectionGainIsSingle",
     .arrange =
         [](GameState& s) {
             // The deflection is about 0.03 × 2.5 × 0.3184713 = 0.0239. That is below 0.25, so
             // what is stored is the bare deflection.
             StillBallAt(s, 0.03f, -5.75f);
             s.ballVelZ = 0.5f;
         },
     .byTheRule =
         FIELD(ballVelX, Round(double{0.03f} * (0.5 * 5.0) * Single(0.3184713f) + 0.0f + 0.0f)),
     .wrongPrecision = Round(double{0.03f} * (0.5 * 5.0) * 0.3184713 + 0.0f + 0.0f)},
    {.name = "DeflectionIsRoundedOnce",
     .arrange =
         [](GameState& s) {
             // The old velocity 0.02 gives the sum a second term, about 0.0159 + 0.02. Only with
             // something to add does an early rounding of the product show. The speed is still
             // rounded on its own, being a stored field.
             StillBallAt(s, 0.02f, -5.75f);
             s.ballVelX = 0.02f;
             s.ballVelZ = 0.5f;
         },
     .byTheRule = FIELD(
         ballVelX, Round(double{0.02f} * (double{Round(std::hypot(double{0.02f}, 0.5))} * 5.0) *
                             Single(0.3184713f) +
                         0.02f + 0.0f)),
     .wrongPrecision =
         Round(double{Round(double{0.02f} * (double{Round(std::hypot(double{0.02f}, 0.5))} * 5.0) *
                            Single(0.3184713f))} +
               0.02f + 0.0f)},
    {.name = "DampingIsDouble",
     .arrange =
         [](GameState& s) {
             // On the centre line with the paddle at rest the deflection adds nothing, so 0.35
             // reaches the damping unchanged.
             s.ballZ = -5.75f;
             s.ballVelX = 0.35f;
         },
     .byTheRule = FIELD(ballVelX, Round(double{0.35f} * 0.99)),
     .wrongPrecision = Round(double{0.35f} * Single(0.99f))},
    // A computer return: the nudge, then the move.
    {.name = "NudgeIsSingle",
     .arrange =
         [](GameState& s) {
             // The ball is 0.08 from the computer paddle and is sent back at 1.71. The nudge takes
             // it from -16.17 to -15.999 and the move to about -15.9306. Each is a store of its
             // own, hence the two roundings.
             StillBallAt(s, 0.0f, -16.17f);
             s.ballVelZ = -1.71f;
         },
     .byTheRule = FIELD(ballZ, Round(double{1.71f} * Single(0.04f) +
                                     Round(double{1.71f} * Single(0.1f) + -16.17f))),
     .wrongPrecision = Round(double{1.71f} * Single(0.04f) + Round(double{1.71f} * 0.1 + -16.17f))},
};

class PrecisionCaseTest : public RallyTest, public ::testing::WithParamInterface<PrecisionCase> {};

TEST_P(PrecisionCaseTest, StoresWhatTheRuleWorksOut) {
    const PrecisionCase& c = GetParam();
    // Guards the row itself: if both ways gave the same float, the test would pass whichever
    // precision the step used. A changed input has to keep the two apart.
    ASSERT_NE(Bits(c.byTheRule.value), Bits(c.wrongPrecision)) << "the row shows nothing";
    c.arrange(gameState);
    StepRally();
    ExpectFields(gameState, {c.byTheRule});
}

INSTANTIATE_TEST_SUITE_P(Precision, PrecisionCaseTest, ::testing::ValuesIn(kPrecisionCases),
                         CaseName());

// Each flash fades by 0.01 (double) a step, rounded once; it reaches 0 at the 101st step.
TEST_F(RallyTest, FlashesFadeToZeroAtTheHundredAndFirstStep) {
    // A still ball in mid-court meets no paddle, wall or end line, so nothing relights a flash
    // during the fade.
    StillBallAt(gameState, 0.0f, -10.0f);
    gameState.flashRed = 1.0f;
    gameState.flashGreen = 1.0f;
    gameState.flashBlue = 1.0f;
    float expected = 1.0f;
    // One step more than the fade needs, to show that a flash stays at 0 once there.
    for (int step = 1; step <= 102; ++step) {
        StepRally();
        // The expected value is carried along step by step, because the rounding errors add up and
        // 1 - 0.01 × step would drift from the stored float. The 101st subtraction would go below
        // zero, so 0 is expected from there on.
        expected = step <= 100 ? Round(double{expected} - 0.01) : 0.0f;
        // The accumulated error leaves a tiny positive rest after 100 steps, which is why the fade
        // takes one step more than 1 / 0.01 suggests.
        if (step == 100) {
            EXPECT_GT(expected, 0.0f);
            EXPECT_LT(expected, 0.000001f);
        }
        for (float flash : {gameState.flashRed, gameState.flashGreen, gameState.flashBlue}) {
            EXPECT_TRUE(SameFloat(flash, expected)) << "step " << step;
        }
    }
    EXPECT_TRUE(PlayedClips().empty());
}

// The expected value is the float 1.3 widened to double, which differs from the double 1.3;
// comparing with the plain literal would fail.
TEST(AbsF, GivesTheSizeInDoublePrecision) {
    EXPECT_EQ(AbsF(-1.3f), double{1.3f});
    EXPECT_EQ(AbsF(1.3f), double{1.3f});
    EXPECT_EQ(AbsF(0.0f), 0.0);
}

}  // namespace
