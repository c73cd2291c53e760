// The scene and the menu overlay drawn in-process on a real offscreen context
// with the game's own set-up and textures: the light's flash, the rendering
// switches each routine leaves behind and the tunnel inherits, the overlay's
// place and highlight, and a missing texture.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "app/frame.h"
#include "game/game_state.h"
#include "render/renderer_setup.h"
#include "tests/game/worked_return.h"
#include "tests/scene/frame_image.h"
#include "tests/scene/scene_frame.h"
#include "tests/scene/screen_point.h"
#include "tests/support/case_name.h"
#include "tests/support/float_bits.h"

namespace {

std::array<float, 4> LightDiffuse() {
    std::array<float, 4> colour{};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, colour.data());
    return colour;
}

// The top of the frame, where there is nothing but tunnel wall.
FrameImage TunnelTop() {
    FrameImage top = ReadGlFrame(kFrameWidth, kFrameHeight);
    top.height = 100;
    top.rgb.resize(static_cast<std::size_t>(kFrameWidth) * top.height * 3);
    return top;
}

// The tunnel alone, as the scene places it, rolled by `degrees`.
FrameImage TunnelRolledBy(float degrees) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, -1.75f, -30.0f);
    glRotatef(degrees, 0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, TextureOf(TextureSlot::Tunnel));
    glColor4f(0.75f, 0.75f, 0.75f, 1.0f);
    gluCylinder(gameState.quadric, 2.75, 2.75, 30.0, 64, 1);
    return TunnelTop();
}

TEST_F(SceneFrame, FirstFrameRollsTheTunnelBeforeDrawingUnderTheRestingLight) {
    RunFrame();
    const FrameImage first = TunnelTop();
    EXPECT_EQ(Bits(gameState.tunnelAngle), Bits(2.0f));
    const std::array<float, 4> rest = {0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(LightDiffuse(), rest);
    // Already turned by 2 degrees: the angle grows before it is used.
    EXPECT_EQ(first.rgb, TunnelRolledBy(2.0f).rgb);
    EXPECT_NE(first.rgb, TunnelRolledBy(0.0f).rgb);

    RunFrame();
    EXPECT_EQ(Bits(gameState.tunnelAngle), Bits(4.0f));  // menu or no menu
}

// The ball moved sideways with the menu up: what changes is the ball and its
// reflection at both places, the reflection reaching down to y = -2.5. The
// ball stands near, where the fog takes little, with the paddle out of the way,
// over a plain floor (its texture left out), so the floor beneath shows bright.
TEST_F(SceneFrame, ReflectionFollowsTheBallBelowTheFloor) {
    gameState.ballZ = -8.0f;
    gameState.playerX = -2.0f;
    TextureOf(TextureSlot::Floor) = 0;
    const GameState start = gameState;
    RunFrame();
    const FrameImage left = Read();
    gameState = start;
    gameState.ballX = 1.5f;
    RunFrame();
    const FrameImage right = Read();

    const PixelRect places[] = {
        ProjectedBox(-0.25, 0.25, -2.5, -1.5, -8.25, -7.75, 2),
        ProjectedBox(1.25, 1.75, -2.5, -1.5, -8.25, -7.75, 2),
    };
    int strayed = 0;
    for (int row = 0; row < kFrameHeight; ++row) {
        for (int x = 0; x < kFrameWidth; ++x) {
            const bool changed = left.At(x, row) != right.At(x, row);
            if (changed && !places[0].Holds(x, row) && !places[1].Holds(x, row)) {
                ++strayed;
            }
        }
    }
    EXPECT_EQ(strayed, 0);
    // Near the bottom of each reflection (y = -2.4) the two frames differ, and
    // the floor still shows through the dim, translucent copy of the ball.
    const FrameImage* withReflection[] = {&left, &right};
    const FrameImage* floorOnly[] = {&right, &left};
    const double xs[] = {0.0, 1.5};
    for (int i = 0; i < 2; ++i) {
        const ScreenPoint low = Project(xs[i], -2.4, -8.0);
        const int x = static_cast<int>(low.x);
        const int row = static_cast<int>(low.row);
        const Rgb a = withReflection[i]->At(x, row);
        const Rgb b = floorOnly[i]->At(x, row);
        EXPECT_TRUE(a != b) << "no reflection under x = " << xs[i];
        // A quarter-strength copy keeps three quarters of the floor beneath.
        EXPECT_GT(a.r + a.g + a.b, (b.r + b.g + b.b) * 6 / 10) << "the reflection hides the floor";
    }
}

// The eye-space z that the depth buffer holds at a pixel, from the
// projection's near 0.1 and far 100.
double EyeDepthAt(const ScreenPoint& at) {
    float window = 0.0f;
    glReadPixels(static_cast<int>(at.x), kFrameHeight - 1 - static_cast<int>(at.row), 1, 1,
                 GL_DEPTH_COMPONENT, GL_FLOAT, &window);
    const double nearPlane = 0.1;
    const double farPlane = 100.0;
    const double ndc = 2.0 * window - 1.0;
    return 2.0 * farPlane * nearPlane / ((farPlane - nearPlane) * ndc - (farPlane + nearPlane));
}

// The pucks are the only depth-writing objects near these points, so the depth
// buffer shows their surfaces: a flat top level with the ball's centre, and a
// rim hanging 0.3 below its edge.
TEST_F(SceneFrame, PucksLieFlatWithTheirRimsHanging) {
    GameState& s = gameState;
    s.playerX = 0.8f;
    s.playerZ = -6.5f;
    s.cpuX = -1.0f;
    RunFrame();
    // Far away a pixel spans more depth, and the 16-bit depth buffer keeps less.
    struct Point {
        const char* name;
        double x, y, z;
        bool onPuck;
        double tolerance;
    };
    // clang-format off
    const Point points[] = {
        // name                          x      y      z       onPuck  tolerance
        {"player top, right of centre",  1.1,  -1.75,  -6.5,   true,   0.05},
        {"player top, behind centre",    0.8,  -1.75,  -6.8,   true,   0.05},
        {"player rim, front",            0.8,  -1.9,   -6.0,   true,   0.05},
        {"player rim, front right",      1.15, -2.0,   -6.15,  true,   0.05},
        {"below the player rim",         0.8,  -2.15,  -6.0,   false,  0.5},
        {"beside the player top",        1.45, -1.75,  -6.5,   false,  0.5},
        {"computer top, left of centre", -1.3, -1.75,  -16.25, true,   0.25},
        {"computer rim, front",          -1.0, -1.9,   -15.75, true,   0.25},
    };
    // clang-format on
    for (const Point& p : points) {
        const double depth = EyeDepthAt(Project(p.x, p.y, p.z));
        if (p.onPuck) {
            EXPECT_NEAR(depth, p.z, p.tolerance) << p.name;
        } else {
            EXPECT_LT(depth, p.z - p.tolerance) << p.name;
        }
    }
}

// The light's diffuse colour as DrawScene hands it over, after the frame's
// rally step: 0.5 plus each flash, unclamped.
struct FlashCase {
    std::string name;
    std::function<void(GameState&)> arrange;
    std::array<float, 4> diffuse;
};

// ctest lists each case by its name.
void PrintTo(const FlashCase& tested, std::ostream* out) {
    *out << tested.name;
}

class LightFlash : public SceneFrame, public testing::WithParamInterface<FlashCase> {};

TEST_P(LightFlash, DiffuseCarriesTheFlash) {
    GetParam().arrange(gameState);
    RunFrame();
    const std::array<float, 4> diffuse = LightDiffuse();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Bits(diffuse[i]), Bits(GetParam().diffuse[i])) << "component " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scene, LightFlash,
    testing::Values(
        // One step before the player meets the ball (the rally's worked example).
        FlashCase{.name = "PlayerReturnIsGreen",
                  .arrange =
                      [](GameState& s) {
                          s.menuShown = false;
                          ArrangeWorkedPlayerReturn(s);
                      },
                  .diffuse = {0.5f, 1.5f, 0.5f, 1.0f}},
        // The ball 0.65 in front of the computer's paddle, moving toward it.
        FlashCase{.name = "ComputerReturnIsRed",
                  .arrange =
                      [](GameState& s) {
                          s.menuShown = false;
                          ArrangeComputerReturn(s);
                      },
                  .diffuse = {1.5f, 0.5f, 0.5f, 1.0f}},
        // Mid-fade, the step takes 0.01 off before the drawing.
        FlashCase{.name = "FadingFlash",
                  .arrange =
                      [](GameState& s) {
                          s.menuShown = false;
                          s.flashRed = 0.5f;
                      },
                  .diffuse = {static_cast<float>(
                                  0.5 + static_cast<double>(static_cast<float>(0.5 - 0.01))),
                              0.5f, 0.5f, 1.0f}},
        // With the menu up no step runs: the tint stays as it was.
        FlashCase{
            .name = "MenuHoldsTheTint",
            .arrange =
                [](GameState& s) {
                    s.flashGreen = 0.7f;
                    s.flashBlue = 0.25f;
                },
            .diffuse = {0.5f, static_cast<float>(0.5 + static_cast<double>(0.7f)), 0.75f, 1.0f}},
        // All three at once pass 1.0 without a clamp.
        FlashCase{.name = "SumsAreNotClamped",
                  .arrange =
                      [](GameState& s) {
                          s.flashRed = 1.0f;
                          s.flashGreen = 1.0f;
                          s.flashBlue = 1.0f;
                      },
                  .diffuse = {1.5f, 1.5f, 1.5f, 1.0f}}),
    CaseName());

struct Switches {
    bool blend;
    bool depthTest;
    bool lighting;
};

Switches CurrentSwitches() {
    return {glIsEnabled(GL_BLEND) == GL_TRUE, glIsEnabled(GL_DEPTH_TEST) == GL_TRUE,
            glIsEnabled(GL_LIGHTING) == GL_TRUE};
}

#define EXPECT_SWITCHES(moment, blendOn, depthOn, lightingOn)             \
    do {                                                                  \
        const Switches now = CurrentSwitches();                           \
        EXPECT_EQ(now.blend, blendOn) << moment << ": GL_BLEND";          \
        EXPECT_EQ(now.depthTest, depthOn) << moment << ": GL_DEPTH_TEST"; \
        EXPECT_EQ(now.lighting, lightingOn) << moment << ": GL_LIGHTING"; \
    } while (false)

// The tunnel is drawn before any switch in the frame, so whether it writes its
// depth shows the depth-test state the previous pass left. At the top of the
// frame there is nothing but tunnel wall.
float DepthAtTunnelWall() {
    float depth = 0.0f;
    glReadPixels(20, kFrameHeight - 20, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

TEST_F(SceneFrame, EachRoutineLeavesTheSwitchesTheNextTunnelInherits) {
    EXPECT_SWITCHES("after SetupRenderer", false, true, true);
    RunFrame();
    EXPECT_SWITCHES("after DrawScene", false, true, true);
    EXPECT_LT(DepthAtTunnelWall(), 1.0f) << "the first frame's tunnel writes its depth";

    DrawMenuOverlay();
    EXPECT_SWITCHES("after DrawMenuOverlay", true, false, true);
    GLint source = 0;
    GLint destination = 0;
    GLint bound = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(static_cast<unsigned>(bound), TextureOf(TextureSlot::Exit));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_FOG));

    // After a pass with the overlay the tunnel draws with the depth test off.
    RunFrame();
    EXPECT_SWITCHES("after DrawScene that followed the overlay", false, true, true);
    EXPECT_EQ(DepthAtTunnelWall(), 1.0f) << "the tunnel wrote depth after the overlay";

    // And after a pass without it, on again.
    RunFrame();
    EXPECT_LT(DepthAtTunnelWall(), 1.0f) << "the tunnel wrote no depth after a plain pass";
}

// Within `margin` pixels of a pixel that the region holds.
bool NearRegion(const std::function<bool(double, double)>& region, int x, int row, int margin) {
    for (int dy = -margin; dy <= margin; ++dy) {
        for (int dx = -margin; dx <= margin; ++dx) {
            if (region(x + dx, row + dy)) {
                return true;
            }
        }
    }
    return false;
}

struct MissingCase {
    std::string name;
    TextureSlot slot;
    bool withMenu;
    std::function<bool(double, double)> region;  // where the object may show
};

// ctest lists each case by its name.
void PrintTo(const MissingCase& tested, std::ostream* out) {
    *out << tested.name;
}

class MissingTexture : public SceneFrame, public testing::WithParamInterface<MissingCase> {
  protected:
    // The start-up frame, drawn again from the same state each time.
    FrameImage Draw() {
        gameState = start;
        RunFrame();
        if (GetParam().withMenu) {
            DrawMenuOverlay();
        }
        return Read();
    }
    GameState start;
};

TEST_P(MissingTexture, OnlyItsObjectChanges) {
    start = gameState;
    const FrameImage full = Draw();
    start.textures[static_cast<std::size_t>(GetParam().slot)] = 0;
    const FrameImage without = Draw();

    int changed = 0;
    int strayed = 0;
    for (int row = 0; row < kFrameHeight; ++row) {
        for (int x = 0; x < kFrameWidth; ++x) {
            if (full.At(x, row) != without.At(x, row)) {
                ++changed;
                strayed += NearRegion(GetParam().region, x, row, 2) ? 0 : 1;
            }
        }
    }
    EXPECT_GT(changed, 100) << "the object looks the same without its texture";
    EXPECT_EQ(strayed, 0) << "pixels outside the object changed";
}

// Each object's region: the bounds of its box in the world, or the button's rectangle.
bool NearStartBall(double x, double row) {
    // The ball at (0, -1.75, -15) and its reflection just below it.
    return ProjectedBox(-0.25, 0.25, -2.5, -1.5, -15.25, -14.75, 0).Holds(x, row);
}
bool NearStartCpuPaddle(double x, double row) {
    return ProjectedBox(-0.5, 0.5, -2.05, -1.75, -16.75, -15.75, 0).Holds(x, row);
}
bool OnPlayAgain(double x, double row) {
    return ButtonRect(kPlayAgainBottom, 0).Holds(x, row);
}

INSTANTIATE_TEST_SUITE_P(Scene, MissingTexture,
                         testing::Values(MissingCase{.name = "Floor",
                                                     .slot = TextureSlot::Floor,
                                                     .withMenu = false,
                                                     .region = OnFloor},
                                         MissingCase{.name = "Ball",
                                                     .slot = TextureSlot::Ball,
                                                     .withMenu = false,
                                                     .region = NearStartBall},
                                         MissingCase{.name = "CpuPaddle",
                                                     .slot = TextureSlot::CpuPaddle,
                                                     .withMenu = false,
                                                     .region = NearStartCpuPaddle},
                                         MissingCase{.name = "PlayAgainButton",
                                                     .slot = TextureSlot::PlayAgain,
                                                     .withMenu = true,
                                                     .region = OnPlayAgain}),
                         CaseName());

TEST_F(SceneFrame, FirstFrameShowsTheMenuOverTheScene) {
    RunFrame();
    const FrameImage scene = Read();
    DrawMenuOverlay();
    const FrameImage menu = Read();

    // The first call has stepped the animation once and drawn with its values.
    EXPECT_EQ(Bits(gameState.playAgainAlpha), Bits(0.275f));
    EXPECT_EQ(Bits(gameState.playAgainGlow), Bits(0.002f));

    // The buttons' own pixels all change; nothing outside them does.
    const PixelRect outer[] = {ButtonRect(kPlayAgainBottom, -1), ButtonRect(kExitBottom, -1)};
    const PixelRect inner[] = {ButtonRect(kPlayAgainBottom, 1), ButtonRect(kExitBottom, 1)};
    int strayed = 0;
    int inside = 0;
    int covered = 0;
    for (int row = 0; row < kFrameHeight; ++row) {
        for (int x = 0; x < kFrameWidth; ++x) {
            const bool changed = scene.At(x, row) != menu.At(x, row);
            if (inner[0].Holds(x, row) || inner[1].Holds(x, row)) {
                ++inside;
                covered += changed ? 1 : 0;
            } else if (changed && !outer[0].Holds(x, row) && !outer[1].Holds(x, row)) {
                ++strayed;
            }
        }
    }
    EXPECT_EQ(strayed, 0);
    EXPECT_GT(covered, inside * 95 / 100);
}

// How much of what lies beneath a button shows through it: the overlay drawn
// over black and over white, with the same animation step each time.
double Transmission(const FrameImage& overBlack, const FrameImage& overWhite, double bottomY) {
    const PixelRect rect = ButtonRect(bottomY, 2);
    const MeanRgb black = MeanOver(overBlack, rect.left, rect.top, rect.right, rect.bottom);
    const MeanRgb white = MeanOver(overWhite, rect.left, rect.top, rect.right, rect.bottom);
    return (white.g - black.g) / 255.0;
}

TEST_F(SceneFrame, FirstFrameHighlightsPlayAgain) {
    RunFrame();  // the scene's state, so the overlay is lit as on the first frame
    const GameState before = gameState;
    FrameImage over[2];
    const float background[2] = {0.0f, 1.0f};
    for (int i = 0; i < 2; ++i) {
        gameState = before;
        glClearColor(background[i], background[i], background[i], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawMenuOverlay();
        over[i] = Read();
    }
    // Each layer keeps (1 - alpha) of what is beneath; the glow layer's alpha
    // is 0.5. Play Again at 0.275 lets less through than Exit at 0.25. The
    // 16-bit frame quantises each pixel; the mean over the button does not.
    const double playAgain = Transmission(over[0], over[1], kPlayAgainBottom);
    const double exit = Transmission(over[0], over[1], kExitBottom);
    EXPECT_NEAR(playAgain, (1.0 - 0.275) * 0.5, 0.006);
    EXPECT_NEAR(exit, (1.0 - 0.25) * 0.5, 0.006);
    EXPECT_LT(playAgain, exit);
}

}  // namespace
