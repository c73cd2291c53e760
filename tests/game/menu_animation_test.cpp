// The menu's highlight animation, step by step: the cross-fade of the two
// alphas, the change of selection, and the undamped swing of the red glow.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/game_state.h"
#include "game/menu_animation.h"
#include "tests/support/float_bits.h"

namespace {

// The rule as arithmetic: double-precision constants, one rounding per store.
float Rounded(double value) {
    return static_cast<float>(value);
}

class MenuAnimation : public testing::Test {
  protected:
    void SetUp() override { gameState = GameState{}; }
};

TEST_F(MenuAnimation, FirstStepFromStartUp) {
    StepMenuAnimation();
    const GameState& s = gameState;
    EXPECT_TRUE(SameFloat(s.playAgainAlpha, 0.275f));
    EXPECT_TRUE(SameFloat(s.exitAlpha, 0.25f));  // 0.24, raised back to the floor
    EXPECT_TRUE(SameFloat(s.playAgainGlowRate, 0.5f));
    EXPECT_TRUE(SameFloat(s.playAgainGlow, 0.002f));
    EXPECT_TRUE(SameFloat(s.exitGlow, 0.0f));
    EXPECT_TRUE(SameFloat(s.exitGlowRate, 0.0f));
}

TEST_F(MenuAnimation, ChangeOfSelectionRestartsTheGlowOnTheOtherButton) {
    for (int i = 0; i < 30; ++i) {
        StepMenuAnimation();
    }
    GameState& s = gameState;
    ASSERT_NE(Bits(s.playAgainGlow), Bits(0.0f));
    s.exitAlpha = 0.4f;  // mid-fade, so the rise from where it stood shows
    const float playAgainBefore = s.playAgainAlpha;
    s.playAgainSelected = false;
    s.exitSelected = true;

    StepMenuAnimation();
    EXPECT_TRUE(SameFloat(s.playAgainGlow, 0.0f));
    EXPECT_TRUE(SameFloat(s.playAgainGlowRate, 0.0f));
    EXPECT_TRUE(SameFloat(s.exitGlowRate, 0.5f));
    EXPECT_TRUE(SameFloat(s.exitGlow, 0.002f));
    EXPECT_TRUE(SameFloat(s.exitAlpha, Rounded(0.4f + 0.025)));
    EXPECT_TRUE(SameFloat(s.playAgainAlpha, Rounded(playAgainBefore - 0.01)));
}

TEST_F(MenuAnimation, AlphasSettleExactlyOnTheirLimits) {
    struct Case {
        bool playAgain;
        int risenAfter;  // steps until the selected alpha sits on 0.75
    };
    for (const Case c :
         {Case{.playAgain = true, .risenAfter = 21}, Case{.playAgain = false, .risenAfter = 21}}) {
        gameState = GameState{};
        GameState& s = gameState;
        s.playAgainSelected = c.playAgain;
        s.exitSelected = !c.playAgain;
        float& selected = c.playAgain ? s.playAgainAlpha : s.exitAlpha;
        float& other = c.playAgain ? s.exitAlpha : s.playAgainAlpha;
        other = 0.75f;  // as after a long time selected
        for (int step = 1; step <= 200; ++step) {
            StepMenuAnimation();
            if (step == c.risenAfter - 1) {
                EXPECT_LT(selected, 0.75f);
            }
            if (step >= c.risenAfter) {
                EXPECT_TRUE(SameFloat(selected, 0.75f));
            }
            if (step == 50) {
                EXPECT_GT(other, 0.25f);  // 0.75 sinks to the floor at the 51st step
            }
            if (step >= 51) {
                EXPECT_TRUE(SameFloat(other, 0.25f));
            }
        }
    }
}

// Every value of the first steps against the rule worked out here on its own:
// a single-precision 0.004 or 0.5 would part from it at the sixth step.
TEST_F(MenuAnimation, EveryStepRoundsOnceFromDoublePrecision) {
    float alpha = 0.25f;
    float other = 0.25f;
    float glow = 0.0f;
    float rate = 0.0f;
    for (int step = 1; step <= 400; ++step) {
        alpha = std::min(Rounded(alpha + 0.025), 0.75f);
        other = std::max(Rounded(other - 0.01), 0.25f);
        rate = Rounded(rate + (0.5 - glow));
        glow = Rounded(glow + rate * 0.004);
        StepMenuAnimation();
        const GameState& s = gameState;
        ASSERT_EQ(Bits(s.playAgainAlpha), Bits(alpha)) << "step " << step;
        ASSERT_EQ(Bits(s.exitAlpha), Bits(other)) << "step " << step;
        ASSERT_EQ(Bits(s.playAgainGlowRate), Bits(rate)) << "step " << step;
        ASSERT_EQ(Bits(s.playAgainGlow), Bits(glow)) << "step " << step;
    }
}

TEST_F(MenuAnimation, NeitherSelectedChangesNothing) {
    GameState& s = gameState;
    s.playAgainSelected = false;
    s.exitSelected = false;
    s.playAgainGlow = 0.3f;
    s.exitGlowRate = 0.7f;
    StepMenuAnimation();
    EXPECT_TRUE(SameFloat(s.playAgainAlpha, 0.25f));
    EXPECT_TRUE(SameFloat(s.exitAlpha, 0.25f));
    EXPECT_TRUE(SameFloat(s.playAgainGlow, 0.3f));
    EXPECT_TRUE(SameFloat(s.exitGlowRate, 0.7f));
}

// The glow from rest: an undamped swing between about 0 and about 1. Peaks are
// the calls whose glow is above both neighbours.
struct Swing {
    std::vector<int> peaks;
    float lowest;
    float highest;
};

Swing SwingOver(int calls, int from) {
    gameState = GameState{};
    std::vector<float> glow;
    for (int i = 0; i < calls; ++i) {
        StepMenuAnimation();
        glow.push_back(gameState.playAgainGlow);
        EXPECT_TRUE(SameFloat(gameState.exitGlow, 0.0f));
    }
    Swing swing{{}, glow[from], glow[from]};
    for (int i = from; i < calls; ++i) {
        swing.lowest = std::min(swing.lowest, glow[i]);
        swing.highest = std::max(swing.highest, glow[i]);
        if (i > 0 && i + 1 < calls && glow[i] > glow[i - 1] && glow[i] >= glow[i + 1]) {
            swing.peaks.push_back(i + 1);  // calls counted from 1
        }
    }
    return swing;
}

TEST_F(MenuAnimation, GlowSwingsWithoutDecay) {
    struct Window {
        const char* name;
        int calls;
        int from;
    };
    // The ends are passed by less than 0.001 in single precision.
    const Window windows[] = {
        {.name = "first swings", .calls = 200, .from = 0},
        {.name = "after thousands of calls", .calls = 20000, .from = 15000},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const Swing swing = SwingOver(w.calls, w.from);
        EXPECT_NEAR(swing.lowest, 0.0f, 0.001f);
        EXPECT_NEAR(swing.highest, 1.0f, 0.001f);
        ASSERT_GE(swing.peaks.size(), 2u);
        // The angle per call is acos(0.998): a period of 99.3 calls.
        const double period = static_cast<double>(swing.peaks.back() - swing.peaks.front()) /
                              static_cast<double>(swing.peaks.size() - 1);
        EXPECT_NEAR(period, 99.3, 0.5);
        for (std::size_t i = 1; i < swing.peaks.size(); ++i) {
            const int gap = swing.peaks[i] - swing.peaks[i - 1];
            EXPECT_TRUE(gap == 99 || gap == 100) << gap;
        }
    }
    EXPECT_EQ(SwingOver(200, 0).peaks.front(), 49);
}

}  // namespace
