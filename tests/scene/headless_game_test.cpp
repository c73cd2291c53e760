// A whole game through the headless program, from the menu through a rally
// and a point back to the menu and out by Exit, with frames dumped at chosen
// moments. The frames are checked against what the traced state says the
// scene must show: the ball and the paddles where the projection puts them,
// in their textures' colours; the light's flash on the returns; the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/scene/frame_image.h"
#include "tests/scene/screen_point.h"
#include "tests/support/headless_run.h"

namespace {

// The menu stays up for the first frames; Enter after frame 30 starts the
// rally, and Left held for 20 frames brings the paddle to meet the ball.
constexpr int kStartFrame = 30;
const std::string kRally =
    "answer no\ntrace\n"
    "at 30 key-down 0x0D\nat 31 key-up 0x0D\n"
    "at 31 key-down 0x25\nat 51 key-up 0x25\n";

// The moments of the run that the frames are taken at.
struct Moments {
    int rally = 0;         // mid-rally
    int playerReturn = 0;  // the frame whose step the player returned in
    int cpuReturn = 0;
    int pointOver = 0;  // the frame the point ended in, with the menu back up
    int exitShown = 0;  // long after Down, with Exit fully highlighted; Escape then
    int exitChosen = 0;
};

int FirstFrameWhere(const HeadlessRun& run, int after, const char* field, double value) {
    for (const auto& [frame, fields] : run.states) {
        if (frame > after && fields.at(field) == value) {
            return frame;
        }
    }
    return 0;
}

// A folder in the build tree for one selection's dumped frames, made empty;
// the frames stay there to be looked at after the run.
std::string FramesFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(PLIMSETT_FRAMES_DIR) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::string FramePath(const std::string& folder, int frame) {
    return folder + "/frame-" + std::to_string(frame) + ".png";
}

std::string At(int frame, const std::string& what) {
    return "at " + std::to_string(frame) + " " + what + "\n";
}

// The test filter this process runs under, as a file name.
std::string SelectionName() {
    std::string name = testing::GTEST_FLAG(filter);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

class HeadlessGame : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // One folder for each selection of tests, so that selections run side
        // by side keep to their own files. ctest runs them all in one process,
        // so the two runs below are made once a pass.
        folder = FramesFolder("headless_game-" + SelectionName());
        // A first run finds the moments; the game is deterministic, so the
        // second run meets them again and dumps them. The first draws into a
        // tiny area, which costs little and changes nothing in the rules.
        const HeadlessRun probe = RunHeadless(kRally + At(1, "size 8 6") + At(1200, "close"));
        Moments& m = moments;
        m.playerReturn = FirstFrameWhere(probe, kStartFrame, "flashGreen", 1.0);
        m.cpuReturn = FirstFrameWhere(probe, m.playerReturn, "flashRed", 1.0);
        m.pointOver = FirstFrameWhere(probe, kStartFrame, "menuShown", 1.0);
        m.rally = kStartFrame + 70;
        m.exitShown = m.pointOver + 80;
        m.exitChosen = m.pointOver + 90;
        if (m.playerReturn == 0 || m.cpuReturn == 0 || m.pointOver < m.cpuReturn) {
            return;  // not the run these tests are about; SetUp says so
        }
        std::string script = kRally;
        for (const int frame : DumpedFrames()) {
            script += At(frame, "dump " + FramePath(folder, frame));
        }
        const int p = m.pointOver;
        script += At(p + 20, "key-down 0x28") + At(p + 21, "key-up 0x28");
        // Escape closes the menu for two frames, so that Exit's frame has a
        // frame of the bare scene next to it.
        script += At(m.exitShown, "key-down 0x1B") + At(m.exitShown + 1, "key-up 0x1B");
        script += At(m.exitShown + 2, "key-down 0x1B") + At(m.exitShown + 3, "key-up 0x1B");
        script += At(m.exitChosen, "key-down 0x0D");
        script += At(p + 200, "close");  // only if Exit failed
        game = RunHeadless(script);
    }

    static std::vector<int> DumpedFrames() {
        const Moments& m = moments;
        return {1,
                kStartFrame,
                kStartFrame + 1,
                m.rally,
                m.playerReturn - 1,
                m.playerReturn,
                m.cpuReturn - 1,
                m.cpuReturn,
                m.pointOver - 1,
                m.pointOver,
                m.exitShown,
                m.exitShown + 1};
    }

    void SetUp() override {
        ASSERT_NE(moments.playerReturn, 0) << "the player never returned the ball";
        ASSERT_NE(moments.cpuReturn, 0) << "the computer never returned the ball";
        ASSERT_NE(moments.pointOver, 0) << "no point ended within 1200 frames";
        ASSERT_GT(moments.pointOver, moments.cpuReturn) << "the point ended too soon";
        ASSERT_FALSE(game.states.empty());
    }

    static FrameImage Frame(int frame) { return ReadPng(FramePath(folder, frame)); }
    static double Field(int frame, const char* name) { return game.states.at(frame).at(name); }

    static inline std::string folder;
    static inline Moments moments;
    static inline HeadlessRun game;
};

TEST_F(HeadlessGame, PlaysAPointAndLeavesByExit) {
    EXPECT_EQ(game.status, 0);
    // The last frame drawn is the one after which Enter chose Exit.
    EXPECT_EQ(game.states.rbegin()->first, moments.exitChosen);
    EXPECT_EQ(std::count(game.log.begin(), game.log.end(), "message quit 0"), 0);
    EXPECT_EQ(std::count(game.log.begin(), game.log.end(), "sound \"youlost.wav\" sync"), 1);

    const int p = moments.pointOver;
    EXPECT_EQ(Field(p - 1, "menuShown"), 0.0);
    EXPECT_EQ(Field(p, "ballX"), 0.04f);
    EXPECT_EQ(Field(p, "ballZ"), -14.948f);
    const int e = moments.exitShown;
    EXPECT_EQ(Field(e, "exitSelected"), 1.0);
    EXPECT_EQ(Field(e, "exitAlpha"), 0.75);
    EXPECT_EQ(Field(e, "playAgainAlpha"), 0.25);
    EXPECT_EQ(Field(e + 1, "menuShown"), 0.0);
    EXPECT_EQ(Field(e + 3, "menuShown"), 1.0);
    for (const int frame : DumpedFrames()) {
        EXPECT_FALSE(Frame(frame).Empty()) << "frame " << frame << " was not dumped";
    }
}

// The textures' colours as the scene shows them, lit and fogged: wide margins,
// since light, fog and the 16-bit frame all move them.
bool LooksBlue(Rgb p) {
    return p.b > p.r + 25 && p.b > p.g + 10;
}
bool LooksGreen(Rgb p) {
    return p.g > p.r + 10 && p.g > p.b + 10;
}
bool LooksRed(Rgb p) {
    return p.r > p.g + 10 && p.r > p.b + 10;
}

// Three in four of the pixels within `radius` of the point pass the test.
template <class Test>
bool MostlyAround(const FrameImage& image, ScreenPoint at, int radius, Test test) {
    int passed = 0;
    int looked = 0;
    const int cx = static_cast<int>(std::lround(at.x));
    const int cy = static_cast<int>(std::lround(at.row));
    for (int row = cy - radius; row <= cy + radius; ++row) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (x >= 0 && x < image.width && row >= 0 && row < image.height) {
                ++looked;
                passed += test(image.At(x, row)) ? 1 : 0;
            }
        }
    }
    return looked > 0 && passed * 4 >= looked * 3;
}

TEST_F(HeadlessGame, BallAndPaddlesStandWhereTheStateSays) {
    int ballsSeen = 0;
    int paddlesSeen = 0;
    for (const int frame : DumpedFrames()) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const FrameImage image = Frame(frame);
        ASSERT_FALSE(image.Empty());
        const double ballZ = Field(frame, "ballZ");
        // Once past the player the ball is behind the camera.
        const bool ballInView = ballZ < -1.0;
        const ScreenPoint ball = Project(Field(frame, "ballX"), Field(frame, "ballY"), ballZ);
        if (ballInView) {
            ++ballsSeen;
            EXPECT_TRUE(MostlyAround(image, ball, 2, LooksBlue))
                << "ball at " << ball.x << ", " << ball.row;
        }

        // Each paddle's rim is seen from the front, halfway down, unless the
        // ball stands in front of it.
        struct Paddle {
            const char* x;
            const char* z;
            bool (*colour)(Rgb);
        };
        for (const Paddle paddle : {Paddle{.x = "playerX", .z = "playerZ", .colour = LooksGreen},
                                    Paddle{.x = "cpuX", .z = "cpuZ", .colour = LooksRed}}) {
            const double z = Field(frame, paddle.z);
            const ScreenPoint rim = Project(Field(frame, paddle.x), -1.9, z + 0.5);
            const double apart = std::hypot(rim.x - ball.x, rim.row - ball.row);
            if (ballInView && ballZ > z && apart < ProjectedRadius(0.25, ballZ) + 4.0) {
                continue;
            }
            ++paddlesSeen;
            EXPECT_TRUE(MostlyAround(image, rim, 1, paddle.colour))
                << paddle.x << " paddle at " << rim.x << ", " << rim.row;
        }
    }
    EXPECT_GE(ballsSeen, 10);
    EXPECT_GE(paddlesSeen, 14);
}

// The floor's mean colour in a frame, away from the ball, its reflection and
// the paddles: the floor faces the light, so it carries the flash.
MeanRgb FloorColour(const FrameImage& image, const std::map<std::string, double>& state) {
    const double bx = state.at("ballX");
    const double bz = state.at("ballZ");
    const PixelRect covered[] = {
        ProjectedBox(bx - 0.25, bx + 0.25, -2.5, -1.5, bz - 0.25, std::min(bz + 0.25, -0.2), 4),
        ProjectedBox(state.at("playerX") - 0.5, state.at("playerX") + 0.5, -2.05, -1.75,
                     state.at("playerZ") - 0.5, state.at("playerZ") + 0.5, 4),
        ProjectedBox(state.at("cpuX") - 0.5, state.at("cpuX") + 0.5, -2.05, -1.75,
                     state.at("cpuZ") - 0.5, state.at("cpuZ") + 0.5, 4),
    };
    MeanRgb mean;
    double count = 0.0;
    for (int row = 0; row < image.height; ++row) {
        for (int x = 0; x < image.width; ++x) {
            const bool hidden = std::any_of(std::begin(covered), std::end(covered),
                                            [&](const PixelRect& r) { return r.Holds(x, row); });
            if (OnFloor(x, row) && !hidden) {
                const Rgb p = image.At(x, row);
                mean.r += p.r;
                mean.g += p.g;
                mean.b += p.b;
                count += 1.0;
            }
        }
    }
    mean.r /= count;
    mean.g /= count;
    mean.b /= count;
    return mean;
}

TEST_F(HeadlessGame, ReturnsFlashTheLight) {
    struct Flash {
        const char* name;
        int frame;
        int channel;  // 0 red, 1 green
    };
    for (const Flash flash :
         {Flash{.name = "player's return", .frame = moments.playerReturn, .channel = 1},
          Flash{.name = "computer's return", .frame = moments.cpuReturn, .channel = 0}}) {
        SCOPED_TRACE(flash.name);
        const MeanRgb before = FloorColour(Frame(flash.frame - 1), game.states.at(flash.frame - 1));
        const MeanRgb during = FloorColour(Frame(flash.frame), game.states.at(flash.frame));
        const double tinted = flash.channel == 0 ? during.r : during.g;
        const double untinted = flash.channel == 0 ? during.g : during.r;
        const double tintedBefore = flash.channel == 0 ? before.r : before.g;
        const double untintedBefore = flash.channel == 0 ? before.g : before.r;
        // The flashed channel brightens by a good part (the light's diffuse
        // share of it triples; ambient and fog dilute that); the others stay.
        EXPECT_GT(tinted, tintedBefore * 1.1);
        EXPECT_NEAR(untinted, untintedBefore, untintedBefore * 0.02);
        EXPECT_NEAR(during.b, before.b, before.b * 0.02);
    }
}

// How much of the scene beneath a button shows through it: the slope of the
// menu frame's green against the bare scene's, pixel by pixel over the button.
// The face adds its own picture, which does not follow the scene's.
double SeenThrough(const FrameImage& menu, const FrameImage& bare, double bottomY) {
    const PixelRect rect = ButtonRect(bottomY, 3);
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0, n = 0.0;
    for (int row = rect.top; row < rect.bottom; ++row) {
        for (int x = rect.left; x < rect.right; ++x) {
            const double s = bare.At(x, row).g;
            const double m = menu.At(x, row).g;
            sx += s;
            sy += m;
            sxx += s * s;
            sxy += s * m;
            n += 1.0;
        }
    }
    return (sxy - sx * sy / n) / (sxx - sx * sx / n);
}

TEST_F(HeadlessGame, MenuShowsOverTheSceneWithTheSelectedButtonOpaque) {
    // Each menu frame next to a frame of the bare scene one roll of 2 degrees
    // away. A button at alpha a under its glow layer at 0.5 passes
    // (1 - a) x 0.5 of what lies beneath: 0.125 at 0.75, 0.375 at 0.25.
    struct Pair {
        const char* name;
        int menu;
        int bare;
        bool playAgainSelected;
    };
    // clang-format off
    const Pair pairs[] = {
        // name                         menu                bare                    playAgainSelected
        {"start menu, Play Again",      kStartFrame,        kStartFrame + 1,        true},
        {"after the point, Play Again", moments.pointOver,  moments.pointOver - 1,  true},
        {"after Down, Exit",            moments.exitShown,  moments.exitShown + 1,  false},
    };
    // clang-format on
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        const FrameImage menu = Frame(pair.menu);
        const FrameImage bare = Frame(pair.bare);
        // The tunnel rolls between the two frames, which lowers the slope
        // where its grain is all there is beneath (over Play Again); the two
        // alphas stay far apart all the same.
        const double playAgain = SeenThrough(menu, bare, kPlayAgainBottom);
        const double exit = SeenThrough(menu, bare, kExitBottom);
        const double selected = pair.playAgainSelected ? playAgain : exit;
        const double other = pair.playAgainSelected ? exit : playAgain;
        EXPECT_LT(selected, 0.125 + 0.04);
        EXPECT_GT(other, 0.375 - 0.08);
        EXPECT_LT(other, 0.375 + 0.04);
    }
}

}  // namespace
