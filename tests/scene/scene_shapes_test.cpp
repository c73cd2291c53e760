// The scene's shapes compiled once: the frames they draw against GLU's own
// calls, bit for bit, over a table of states; each list in use where its shape
// is drawn; and a set-up made again in the same context keeping no old lists.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "game/game_state.h"
#include "render/renderer_setup.h"
#include "render/scene_shapes.h"
#include "tests/scene/frame_image.h"
#include "tests/scene/scene_frame.h"
#include "tests/scene/screen_point.h"
#include "tests/support/case_name.h"

namespace {

// The colour and the depth buffer of a frame, the depth as stored.
struct Drawn {
    FrameImage colour;
    std::vector<GLuint> depth;
};

Drawn ReadDrawn() {
    Drawn drawn{ReadGlFrame(kFrameWidth, kFrameHeight),
                std::vector<GLuint>(static_cast<std::size_t>(kFrameWidth) * kFrameHeight)};
    glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 drawn.depth.data());
    return drawn;
}

template <class Pixels>
int CountDiffering(const Pixels& a, const Pixels& b, std::size_t perPixel) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); i += perPixel) {
        for (std::size_t k = 0; k < perPixel; ++k) {
            if (a[i + k] != b[i + k]) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

// The game's window as OpenGameWindow leaves it, its shapes compiled.
class SceneShapes : public SceneFrame {
  protected:
    void SetUp() override {
        SceneFrame::SetUp();
        if (!HasFatalFailure()) {
            ASSERT_NE(gameState.shapeLists, 0u);
        }
    }
};

// One row of the table: the state to start from, then one letter per pass of
// the main loop: 'M' with the menu up (the overlay drawn after the scene, and
// its blending and depth test left for the next tunnel), 'P' in play.
struct StateCase {
    std::string name;
    std::function<void(GameState&)> arrange;
    const char* passes;
};

// ctest lists each case by its name.
void PrintTo(const StateCase& tested, std::ostream* out) {
    *out << tested.name;
}

class BothWays : public SceneShapes, public testing::WithParamInterface<StateCase> {
  protected:
    // The case's passes from its start, through the lists or through GLU,
    // from the switches SetupRenderer leaves.
    Drawn Draw(const GameState& start, bool compiled) {
        gameState = start;
        if (!compiled) {
            gameState.shapeLists = 0;
        }
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        for (const char* pass = GetParam().passes; *pass != '\0'; ++pass) {
            gameState.menuShown = *pass == 'M';
            RunFrame();
            if (gameState.menuShown) {
                DrawMenuOverlay();
            }
        }
        return ReadDrawn();
    }
};

TEST_P(BothWays, CompiledShapesDrawWhatGluDraws) {
    GetParam().arrange(gameState);
    const GameState start = gameState;
    const Drawn compiled = Draw(start, true);
    const Drawn immediate = Draw(start, false);
    EXPECT_EQ(CountDiffering(compiled.colour.rgb, immediate.colour.rgb, 3), 0) << "colour";
    EXPECT_EQ(CountDiffering(compiled.depth, immediate.depth, 1), 0) << "depth";
}

void AsStarted(GameState&) {}

// The ball spinning on its way across, near enough to show its detail.
void MidRally(GameState& s) {
    s.ballX = 0.8f;
    s.ballZ = -8.0f;
    s.ballVelX = 0.05f;
    s.ballVelZ = -0.15f;
    s.spinRateX = 7.0f;
    s.spinRateZ = -4.5f;
    s.spinAngleX = 33.0f;
    s.spinAngleZ = 151.0f;
}

// At the side the rims reach past the tunnel wall, where the tunnel's depth
// (or the lack of it, after an overlay) decides what shows.
void PucksAtTheWalls(GameState& s, float side) {
    s.playerX = 2.25f * side;
    s.cpuX = -2.25f * side;
}

INSTANTIATE_TEST_SUITE_P(
    Scene, BothWays,
    testing::Values(
        StateCase{.name = "StartUpWithTheMenu", .arrange = AsStarted, .passes = "M"},
        StateCase{.name = "MenuUpTunnelAfterTheOverlay", .arrange = AsStarted, .passes = "MM"},
        StateCase{.name = "FirstFrameAfterTheMenuGoes", .arrange = MidRally, .passes = "MP"},
        StateCase{.name = "Rally", .arrange = MidRally, .passes = "PPPP"},
        // One step before the player meets the ball: green flash.
        StateCase{.name = "PlayerReturnFlash",
                  .arrange =
                      [](GameState& s) {
                          s.ballX = 0.5f;
                          s.ballZ = -6.4f;
                          s.playerX = 0.25f;
                          s.playerVelX = 0.02f;
                          s.playerVelZ = -0.04f;
                      },
                  .passes = "PP"},
        // The ball 0.65 in front of the computer's paddle: red flash.
        StateCase{.name = "ComputerReturnFlash",
                  .arrange =
                      [](GameState& s) {
                          s.ballZ = -15.6f;
                          s.ballVelX = 0.3f;
                          s.ballVelZ = -1.2f;
                      },
                  .passes = "PP"},
        StateCase{.name = "AllFlashesUnderTheMenu",
                  .arrange =
                      [](GameState& s) {
                          s.flashRed = 1.0f;
                          s.flashGreen = 0.7f;
                          s.flashBlue = 0.25f;
                      },
                  .passes = "M"},
        // Near the camera and to the side, over the floor.
        StateCase{.name = "ReflectionNearAndAside",
                  .arrange =
                      [](GameState& s) {
                          s.ballX = -1.9f;
                          s.ballZ = -6.8f;
                          s.spinAngleX = -70.0f;
                          s.spinAngleZ = 12.0f;
                          s.playerX = 1.5f;
                      },
                  .passes = "P"},
        StateCase{.name = "PlayerRightComputerLeft",
                  .arrange = [](GameState& s) { PucksAtTheWalls(s, 1.0f); },
                  .passes = "PP"},
        StateCase{.name = "PlayerLeftComputerRight",
                  .arrange = [](GameState& s) { PucksAtTheWalls(s, -1.0f); },
                  .passes = "PP"},
        StateCase{.name = "PucksAtTheWallsAfterTheOverlay",
                  .arrange = [](GameState& s) { PucksAtTheWalls(s, 1.0f); },
                  .passes = "MM"},
        StateCase{.name = "PlayerPuckNearAndDeep",
                  .arrange =
                      [](GameState& s) {
                          s.playerX = -1.2f;
                          s.playerZ = -1.0f;
                          s.cpuX = 1.7f;
                      },
                  .passes = "P"}),
    CaseName());

// Each shape's list is what the frame draws: emptied, its object is gone.
TEST_F(SceneShapes, EveryShapeIsDrawnFromItsList) {
    GameState start = gameState;
    RunFrame();
    const FrameImage whole = Read();
    for (unsigned shape = 0; shape < kSceneShapeCount; ++shape) {
        const GLuint list = start.shapeLists + shape;
        ASSERT_EQ(glIsList(list), GL_TRUE) << "shape " << shape;
        glNewList(list, GL_COMPILE);
        glEndList();
        gameState = start;
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        RunFrame();
        EXPECT_GT(CountDiffering(whole.rgb, Read().rgb, 3), 50)
            << "shape " << shape << " is not drawn from its list";
        gameState = start;
        CompileSceneShapes();  // the emptied list made whole again, for the next shape
        start.shapeLists = gameState.shapeLists;
    }
}

// A second set-up in the same context frees the first one's lists: only the
// current shapes' names are lists afterwards.
TEST_F(SceneShapes, SetupAgainInTheSameContextKeepsOnlyItsOwnLists) {
    GLUquadric* const first = gameState.quadric;
    ASSERT_TRUE(SetupRenderer());
    gluDeleteQuadric(first);  // the game makes one quadric per set-up and never frees it
    const GLuint lists = gameState.shapeLists;
    for (GLuint name = 1; name <= 4 * kSceneShapeCount; ++name) {
        const bool current = name >= lists && name < lists + kSceneShapeCount;
        EXPECT_EQ(glIsList(name) == GL_TRUE, current) << "list " << name;
    }
}

}  // namespace
