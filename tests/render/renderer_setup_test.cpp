// ResizeView and SetupRenderer in a real context: the viewport and projection
// read back for a table of sizes; what the set-up's fog and light do to plain
// surfaces drawn after it; and nothing touched when no texture loads.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "game/game_state.h"
#include "render/renderer_setup.h"
#include "tests/support/case_name.h"
#include "tests/support/data_folder.h"
#include "tests/support/dib_fixtures.h"
#include "tests/support/gl_fixture.h"

namespace {

using Four = std::array<GLfloat, 4>;

// Room for four values, which fits colours and single numbers but not a matrix. A state with one
// value fills the first slot and leaves the others at 0, so callers then read index 0.
Four Floats(GLenum what) {
    Four values{};
    glGetFloatv(what, values.data());
    return values;
}

// The order is x, y, width, height, the same as in the table of sizes.
std::array<GLint, 4> Viewport() {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

// OpenGL hands matrices over column by column, so index 14 is the third row of the fourth column.
std::array<GLfloat, 16> Matrix(GLenum which) {
    std::array<GLfloat, 16> matrix{};
    glGetFloatv(which, matrix.data());
    return matrix;
}

constexpr std::array<GLfloat, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The viewport is the expected result, not an input: a height of 0 must come back as 1, which also
// keeps the aspect ratio from dividing by zero.
struct ResizeCase {
    const char* name;
    int width;
    int height;
    std::array<GLint, 4> viewport;
    double aspect;  // 0: no perspective can be made, the projection stays the identity
};

// ctest lists each case by its name.
void PrintTo(const ResizeCase& tested, std::ostream* out) {
    *out << tested.name;
}

// clang-format off
const ResizeCase kResizes[] = {
    // name                   width height viewport           aspect
    {"Window800x600",         800,  600,   {0, 0, 800, 600},  800.0 / 600.0},
    {"Window640x480",         640,  480,   {0, 0, 640, 480},  640.0 / 480.0},
    {"HeightZeroCountsAsOne", 640,  0,     {0, 0, 640, 1},    640.0},
    {"Minimised0x0",          0,    0,     {0, 0, 0, 1},      0.0},
};
// clang-format on

class ResizeViewTest : public GlContextTest, public testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeViewTest, SetsViewportAndPerspectiveAndLeavesModelviewIdentity) {
    const ResizeCase& c = GetParam();
    // Spoils the state first: the modelview gets a translation and the texture matrix is made
    // current. Otherwise the identity and matrix mode checks below could pass without ResizeView
    // having done anything.
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, 2.0f, 3.0f);
    glMatrixMode(GL_TEXTURE);

    ResizeView(c.width, c.height);

    EXPECT_EQ(Viewport(), c.viewport);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(Matrix(GL_MODELVIEW_MATRIX), kIdentity);
    const std::array<GLfloat, 16> projection = Matrix(GL_PROJECTION_MATRIX);
    // An exact comparison works because the table holds a literal 0.0. It belongs to the minimised
    // window, where 0 / 1 gives no usable ratio.
    if (c.aspect == 0.0) {
        EXPECT_EQ(projection, kIdentity);  // GLU refuses an aspect ratio of 0
        return;
    }
    // The matrix is stored in single precision: the ratio holds to about 1e-7.
    const double cotangent = 1.0 / std::tan(22.5 * M_PI / 180.0);
    // For a vertical angle of 45 degrees this entry is 1 / tan(22.5 degrees), about 2.41421,
    // whatever the window size.
    EXPECT_NEAR(projection[5], cotangent, 1e-6);
    // The first entry is the same cotangent divided by the aspect ratio, so dividing gives the
    // ratio back: for 800 x 600, 2.41421 / 1.81066 is about 1.33333. The tolerance grows with the
    // ratio because one row reaches 640.
    EXPECT_NEAR(static_cast<double>(projection[5]) / projection[0], c.aspect, c.aspect * 1e-6);
    // Near 0.1 and far 100: the depth row of a perspective frustum.
    EXPECT_NEAR(projection[10], -(100.0 + 0.1) / (100.0 - 0.1), 1e-6);
    // With these planes the value is about -0.2002, and the entry checked before it is about
    // -1.0020.
    EXPECT_NEAR(projection[14], -2.0 * 100.0 * 0.1 / (100.0 - 0.1), 1e-6);
    // This entry makes the clip-space w equal to minus the eye-space z, which is what makes the
    // projection a perspective one.
    EXPECT_EQ(projection[11], -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeViewTest, testing::ValuesIn(kResizes), CaseName());

// The renderer set up as the game does it (one texture is enough to load), to
// draw plain squares in: untextured, so that what shows is the light and the fog.
class SetupRendererDraws : public GlContextTest {
  protected:
    void SetUp() override {
        GlContextTest::SetUp();
        data.Write("texture/Exit.bmp",
                   BuildDib(DibFixture{.width = 1, .height = 1, .pixels = {0}}));
        ResizeView(800, 600);
        ASSERT_TRUE(SetupRenderer());
        glDisable(GL_TEXTURE_2D);
    }

    const ScopedDataFolder data;
};

using Rgba = std::array<GLubyte, 4>;

Rgba PixelAt(int x, int y) {
    Rgba pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

// Where a point in eye coordinates lands in the window.
Rgba PixelOf(double x, double y, double z) {
    std::array<GLdouble, 16> modelview{};
    std::array<GLdouble, 16> projection{};
    std::array<GLint, 4> viewport = Viewport();
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
    gluProject(x, y, z, modelview.data(), projection.data(), viewport.data(), &wx, &wy, &wz);
    return PixelAt(static_cast<int>(wx), static_cast<int>(wy));
}

// A square facing the eye, centred on (x, 0, z), in plain grey. The light is
// worked out at its corners only, so a square that shows the light at a point
// is a small one around it.
void FacingSquare(float x, float z, float half, float grey) {
    glColor3f(grey, grey, grey);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(x - half, -half, z);
    glVertex3f(x + half, -half, z);
    glVertex3f(x + half, half, z);
    glVertex3f(x - half, half, z);
    glEnd();
}

// 16-bit colour keeps 5 or 6 bits a channel, and the frame is dithered: a channel
// may stand this far from the exact value.
constexpr double kSlack = 9.0;

TEST_F(SetupRendererDraws, ClearsToTheBackgroundAndMakesTheQuadric) {
    EXPECT_NE(gameState.quadric, nullptr);
    const Rgba pixel = PixelAt(400, 300);
    EXPECT_NEAR(pixel[0], 0.7 * 255, kSlack);
    EXPECT_NEAR(pixel[1], 0.7 * 255, kSlack);
    EXPECT_NEAR(pixel[2], 0.8 * 255, kSlack);
}

// A black surface at growing distances, unlit: what shows is the fog alone,
// which takes exp(-(0.05 d)^2) of the surface's colour at distance d and gives
// the rest to the fog colour, until the surface is lost in the clear colour.
TEST_F(SetupRendererDraws, FogFadesASurfaceIntoTheClearColourWithDistance) {
    glDisable(GL_LIGHTING);
    const Rgba clear = PixelAt(400, 300);
    double fogBefore = -1.0;
    for (const float distance : {1.0f, 5.0f, 10.0f, 20.0f, 40.0f, 90.0f}) {
        SCOPED_TRACE("distance " + std::to_string(distance));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        FacingSquare(0.0f, -distance, distance, 0.0f);  // fills the view
        const Rgba seen = PixelAt(400, 300);
        const double kept = std::exp(-std::pow(0.05 * distance, 2.0));
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(seen[channel], (1.0 - kept) * clear[channel], kSlack)
                << "channel " << channel;
        }
        EXPECT_GE(seen[2], fogBefore) << "nearer surfaces are never foggier";
        fogBefore = seen[2];
    }
    // At the far end of the view the surface is the background.
    const Rgba far = PixelAt(400, 300);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(far[channel], clear[channel], 1.0) << "channel " << channel;
    }
}

bool Neutral(const Rgba& pixel) {
    return std::abs(pixel[0] - pixel[1]) <= kSlack && std::abs(pixel[1] - pixel[2]) <= kSlack;
}

// Grey surfaces under the light, without fog. The light stands on the line of
// sight 11 units out: a surface past it that faces it is lit, brightest where
// it mirrors the light into the eye; one nearer than the light has its back to
// it and keeps only the ambient light. The light has no colour of its own.
// Not white: here the material takes up the colour only once a colour call
// changes the current one, which starts white.
TEST_F(SetupRendererDraws, LightShinesUntintedOnWhatFacesIt) {
    constexpr float kGrey = 0.9f;
    constexpr float kSmall = 0.05f;
    glDisable(GL_FOG);
    FacingSquare(0.0f, -13.0f, kSmall, kGrey);
    FacingSquare(4.0f, -13.0f, kSmall, kGrey);
    const Rgba mirrored = PixelOf(0.0, 0.0, -13.0);  // the highlight
    const Rgba aside = PixelOf(4.0, 0.0, -13.0);     // lit at a slant
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    FacingSquare(0.0f, -5.0f, kSmall, kGrey);
    const Rgba behind = PixelOf(0.0, 0.0, -5.0);

    for (const Rgba& pixel : {mirrored, aside, behind}) {
        EXPECT_TRUE(Neutral(pixel)) << +pixel[0] << ", " << +pixel[1] << ", " << +pixel[2];
    }
    EXPECT_GE(mirrored[1], 255 - kSlack) << "the highlight is white";
    EXPECT_LT(aside[1], mirrored[1] - 2 * kSlack);
    EXPECT_LT(behind[1], aside[1] - 2 * kSlack);
    EXPECT_GT(behind[1], 2 * kSlack) << "the ambient light still shows it";
}

using SetupRendererTest = GlContextTest;

// The folder is left empty, so no texture can load. The values checked are those of a new context,
// which shows that the failure is noticed before any state is set.
TEST_F(SetupRendererTest, WithNoTextureReturnsFalseAndTouchesNoState) {
    const ScopedDataFolder data;
    ResizeView(800, 600);
    EXPECT_FALSE(SetupRenderer());
    EXPECT_EQ(Floats(GL_COLOR_CLEAR_VALUE), (Four{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(gameState.quadric, nullptr);
}

}  // namespace
