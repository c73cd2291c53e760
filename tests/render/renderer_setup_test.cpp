// ResizeView and SetupRenderer read back from a real context: the viewport and
// projection for a table of sizes, the fixed state after set-up, and nothing
// touched when no texture loads.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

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

using SetupRendererTest = GlContextTest;

TEST_F(SetupRendererTest, WithOneTextureSetsEveryFixedStateAndClears) {
    const ScopedDataFolder data;
    // One loadable picture is enough for SetupRenderer to succeed, so the other texture files are
    // left out.
    data.Write("texture/Exit.bmp", BuildDib(DibFixture{.width = 1, .height = 1, .pixels = {0}}));
    // Has to run before the set-up: it leaves the modelview at the identity, on which the light
    // position below depends, and it gives the viewport that contains the pixel read at the end.
    ResizeView(800, 600);
    ASSERT_TRUE(SetupRenderer());

    // Blending is off after set-up, yet its factors are already chosen, as the table of settings
    // below checks.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    for (GLenum on : {GL_TEXTURE_2D, GL_DITHER, GL_DEPTH_TEST, GL_FOG, GL_LIGHTING, GL_LIGHT0,
                      GL_COLOR_MATERIAL}) {
        EXPECT_TRUE(glIsEnabled(on)) << std::hex << on;
    }
    EXPECT_EQ(Floats(GL_COLOR_CLEAR_VALUE), (Four{0.7f, 0.7f, 0.8f, 1.0f}));
    struct Setting {
        GLenum name;
        GLint value;
    };
    for (const Setting& s : {Setting{.name = GL_SHADE_MODEL, .value = GL_SMOOTH},
                             Setting{.name = GL_DEPTH_FUNC, .value = GL_LEQUAL},
                             Setting{.name = GL_BLEND_SRC, .value = GL_SRC_ALPHA},
                             Setting{.name = GL_BLEND_DST, .value = GL_ONE_MINUS_SRC_ALPHA},
                             Setting{.name = GL_PERSPECTIVE_CORRECTION_HINT, .value = GL_NICEST},
                             Setting{.name = GL_FOG_MODE, .value = GL_EXP2},
                             Setting{.name = GL_LIGHT_MODEL_LOCAL_VIEWER, .value = GL_TRUE}}) {
        GLint value = 0;
        glGetIntegerv(s.name, &value);
        EXPECT_EQ(value, s.value) << std::hex << s.name;
    }
    // Fog has the same red, green and blue as the clear colour, so distant objects fade into the
    // background. The alpha values differ: 0 here and 1 there.
    EXPECT_EQ(Floats(GL_FOG_COLOR), (Four{0.7f, 0.7f, 0.8f, 0.0f}));
    EXPECT_EQ(Floats(GL_FOG_DENSITY)[0], 0.05f);
    EXPECT_EQ(Floats(GL_FOG_END)[0], 10.0f);

    struct LightValue {
        GLenum name;
        Four value;
    };
    // The position as given: the modelview was the identity when it was set.
    for (const LightValue& l :
         {LightValue{.name = GL_POSITION, .value = {0.0f, 0.0f, -11.0f, 1.0f}},
          LightValue{.name = GL_AMBIENT, .value = {0.2f, 0.2f, 0.2f, 1.0f}},
          LightValue{.name = GL_DIFFUSE, .value = {0.5f, 0.5f, 0.5f, 1.0f}},
          LightValue{.name = GL_SPECULAR, .value = {1.0f, 1.0f, 1.0f, 1.0f}}}) {
        Four light{};
        glGetLightfv(GL_LIGHT0, l.name, light.data());
        EXPECT_EQ(light, l.value) << std::hex << l.name;
    }
    Four material{};
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, material.data());
    EXPECT_EQ(material, (Four{1.0f, 1.0f, 1.0f, 1.0f}));
    // A query names one face, so reading specular from the front and shininess from the back
    // samples both sides. Shininess is a single number and overwrites only the first element.
    glGetMaterialfv(GL_BACK, GL_SHININESS, material.data());
    EXPECT_EQ(material[0], 10.0f);

    EXPECT_NE(gameState.quadric, nullptr);
    // The first clear: 16-bit colour keeps 5 or 6 bits a channel, hence the slack.
    std::array<GLubyte, 4> pixel{};
    // Reads the middle of the 800 x 600 view. The slack of 9 covers one step of a 5-bit channel,
    // 255 / 31 or about 8.2, around the expected 178.5 and 204.
    glReadPixels(400, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_NEAR(pixel[0], 0.7 * 255, 9);
    EXPECT_NEAR(pixel[1], 0.7 * 255, 9);
    EXPECT_NEAR(pixel[2], 0.8 * 255, 9);
}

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
