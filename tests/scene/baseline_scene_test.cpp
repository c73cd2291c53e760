// The benchmarks' baseline scene (bench/baseline_scene.cpp), a hand-written copy
// of the game's GL calls, against the game's own frame for the same state:
// pixel for pixel, with the menu up and without, each drawn in a fresh context
// so that neither inherits state the other set.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/frame.h"
#include "bench/baseline_scene.h"
#include "game/game_state.h"
#include "render/renderer_setup.h"
#include "render/textures.h"
#include "tests/scene/frame_image.h"
#include "tests/scene/screen_point.h"
#include "tests/support/case_name.h"
#include "tests/support/gl_fixture.h"

namespace {

struct BaselineCase {
    std::string name;
    bool menu;
};

void PrintTo(const BaselineCase& tested, std::ostream* out) {
    *out << tested.name;
}

// The moment the baseline draws: the ball halfway down the tunnel, turned by
// (30, 20), the paddles at their starts, no flash; with the menu, Play Again
// settled at full strength with its glow at 0.5, which the overlay's own
// animation step leaves where it is.
void ArrangeBaselineMoment() {
    GameState& s = gameState;
    s.ballX = 0.5f;
    s.ballZ = -11.0f;
    s.spinAngleX = 30.0f;
    s.spinAngleZ = 20.0f;
    s.menuShown = true;  // so that RunFrame draws without stepping the rally
    s.playAgainAlpha = 0.75f;
    s.playAgainGlow = 0.5f;
}

int DifferingPixels(const FrameImage& a, const FrameImage& b) {
    int differing = 0;
    for (int row = 0; row < a.height; ++row) {
        for (int x = 0; x < a.width; ++x) {
            differing += a.At(x, row) == b.At(x, row) ? 0 : 1;
        }
    }
    return differing;
}

class BaselineFrame : public GlContextTest, public testing::WithParamInterface<BaselineCase> {};

TEST_P(BaselineFrame, DrawsTheGamesFramePixelForPixel) {
    const bool menu = GetParam().menu;

    // The game, set up as OpenGameWindow sets it up.
    ResizeView(kFrameWidth, kFrameHeight);
    ASSERT_TRUE(SetupRenderer());
    ArrangeBaselineMoment();
    RunFrame();
    if (menu) {
        DrawMenuOverlay();
    }
    const FrameImage game = ReadGlFrame(kFrameWidth, kFrameHeight);

    // The baseline in a context of its own, with the same textures loaded there.
    RenderingContext* own = CreateRenderingContext(deviceContext);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(MakeContextCurrent(deviceContext, own));
    ASSERT_TRUE(LoadTextures());
    for (std::size_t slot = 0; slot < kTextureSlotCount; ++slot) {
        baselineScene.textures[slot] = gameState.textures[slot];
    }
    SetBaselineFixedState();
    MakeBaselineQuadric();
    SetBaselineSceneEndState();
    DrawBaselineScene();
    if (menu) {
        DrawBaselineMenu();
    }
    const FrameImage baseline = ReadGlFrame(kFrameWidth, kFrameHeight);
    gluDeleteQuadric(baselineScene.quadric);
    baselineScene = BaselineScene{};
    ASSERT_TRUE(MakeContextCurrent(deviceContext, renderingContext));
    DeleteRenderingContext(own);

    ASSERT_FALSE(game.Empty());
    ASSERT_EQ(baseline.rgb.size(), game.rgb.size());
    EXPECT_EQ(DifferingPixels(baseline, game), 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, BaselineFrame,
                         testing::Values(BaselineCase{.name = "Rally", .menu = false},
                                         BaselineCase{.name = "Menu", .menu = true}),
                         CaseName());

}  // namespace
