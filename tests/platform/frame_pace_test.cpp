// The frame's pace on a clock the test keeps: the vsync choice by refresh
// rate, the 1/60 s grid of frame starts with its catch-up for a frame a little
// late, never more than 60 frames a second, and the vsync path's guard.
#include "platform/frame_pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

constexpr std::int64_t kPeriod = kFramePeriodNs;
constexpr std::int64_t kMs = 1'000'000;
// Each reading of the clock costs this much, so that spinning to a deadline ends.
constexpr std::int64_t kReadNs = 1'000;

struct FakeDesktop {
    std::int64_t now = 1'000 * kMs;
    std::int64_t sleepLateNs = 0;  // how late each sleep wakes
    int sleeps = 0;
    int refreshRate = 0;
    bool vsyncOffered = true;
    std::vector<int> intervals;  // each swap interval asked for
};

FakeDesktop fake;

std::int64_t FakeNow() {
    return fake.now += kReadNs;
}

void FakeSleepUntil(std::int64_t due) {
    fake.now = std::max(fake.now, due) + fake.sleepLateNs;
    ++fake.sleeps;
}

int FakeRefreshRate() {
    return fake.refreshRate;
}

bool FakeSetSwapInterval(int interval) {
    fake.intervals.push_back(interval);
    return interval == 0 || fake.vsyncOffered;
}

constexpr PaceDesktop kFake = {FakeNow, FakeSleepUntil, FakeRefreshRate, FakeSetSwapInterval};

struct Start {
    std::int64_t counted;  // where the grid stands
    std::int64_t actual;   // when the frame began
};

// Frames as the loop makes them: the start held, then the frame drawn in
// `draws[i]`, then the swap; one start more than draws.
std::vector<Start> RunFrames(FramePace& pace, const std::vector<std::int64_t>& draws) {
    std::vector<Start> starts;
    for (std::size_t frame = 0; frame <= draws.size(); ++frame) {
        HoldFrameStart(pace, kFake);
        starts.push_back({pace.lastFrameStart, fake.now});
        if (frame < draws.size()) {
            fake.now += draws[frame];
            PaceSwap(pace, kFake);
        }
    }
    return starts;
}

class FramePaceTest : public testing::Test {
  protected:
    void SetUp() override { fake = FakeDesktop{}; }
};

struct ChoiceCase {
    std::string name;
    int refreshRate;
    bool vsyncOffered;
    bool vsyncAlone;
    std::vector<int> intervals;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class PaceChoiceTest : public FramePaceTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(PaceChoiceTest, ChosenAtTheFirstSwap) {
    const ChoiceCase& c = GetParam();
    fake.refreshRate = c.refreshRate;
    fake.vsyncOffered = c.vsyncOffered;
    FramePace pace;
    PaceSwap(pace, kFake);
    EXPECT_TRUE(pace.chosen);
    EXPECT_EQ(pace.vsyncAlone, c.vsyncAlone);
    EXPECT_EQ(fake.intervals, c.intervals);
}

INSTANTIATE_TEST_SUITE_P(Rates, PaceChoiceTest,
                         testing::Values(ChoiceCase{"Unknown", 0, true, false, {0}},
                                         ChoiceCase{"Hz55", 55, true, false, {0}},
                                         ChoiceCase{"Hz56", 56, true, true, {1}},
                                         ChoiceCase{"Hz59", 59, true, true, {1}},
                                         ChoiceCase{"Hz60", 60, true, true, {1}},
                                         ChoiceCase{"Hz61", 61, true, true, {1}},
                                         ChoiceCase{"Hz62", 62, true, false, {0}},
                                         ChoiceCase{"Hz75", 75, true, false, {0}},
                                         ChoiceCase{"Hz144", 144, true, false, {0}},
                                         ChoiceCase{"Hz60VsyncRefused", 60, false, false, {1, 0}}),
                         CaseName());

TEST_F(FramePaceTest, ChosenAgainOnceForgotten) {
    fake.refreshRate = 60;
    FramePace pace;
    PaceSwap(pace, kFake);
    fake.refreshRate = 144;  // moved to another display
    PaceSwap(pace, kFake);
    EXPECT_TRUE(pace.vsyncAlone);
    ForgetFramePace(pace);
    PaceSwap(pace, kFake);
    EXPECT_FALSE(pace.vsyncAlone);
    EXPECT_EQ(fake.intervals, (std::vector<int>{1, 0}));
}

struct GridCase {
    std::string name;
    std::vector<std::int64_t> draws;
    std::int64_t sleepLateNs;
    std::vector<std::int64_t> counted;  // each start after the first, from the first
};

void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.name;
}

class PaceGridTest : public FramePaceTest, public testing::WithParamInterface<GridCase> {};

// On the timer path (no rate known): a start never comes before its place on
// the grid, and the grid keeps its place through a late wake-up or a frame a
// little late.
TEST_P(PaceGridTest, StartsOnTheGrid) {
    const GridCase& c = GetParam();
    fake.sleepLateNs = c.sleepLateNs;
    FramePace pace;
    const std::vector<Start> starts = RunFrames(pace, c.draws);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i].counted - starts[0].counted, c.counted[i - 1]) << "frame " << i + 1;
        EXPECT_GE(starts[i].actual, starts[i].counted) << "frame " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timer, PaceGridTest,
    testing::Values(GridCase{.name = "QuickFrames",
                             .draws = {2 * kMs, 2 * kMs, 0},
                             .sleepLateNs = 0,
                             .counted = {kPeriod, 2 * kPeriod, 3 * kPeriod}},
                    GridCase{.name = "SleepWakesLate",
                             .draws = {2 * kMs, 2 * kMs, 2 * kMs},
                             .sleepLateNs = kMs / 2,
                             .counted = {kPeriod, 2 * kPeriod, 3 * kPeriod}},
                    // 3 ms late: counted where it was due, so the next comes sooner.
                    GridCase{.name = "AFrameALittleLateIsMadeUp",
                             .draws = {2 * kMs, kPeriod + 3 * kMs, 2 * kMs},
                             .sleepLateNs = 0,
                             .counted = {kPeriod, 2 * kPeriod, 3 * kPeriod}}),
    CaseName());

// A frame later than a quarter period starts the count again from itself.
TEST_F(FramePaceTest, AFrameMuchLateStartsTheGridAgain) {
    FramePace pace;
    const std::vector<Start> starts = RunFrames(pace, {2 * kMs, kPeriod + 6 * kMs, 2 * kMs});
    const std::int64_t late = starts[2].counted - starts[0].counted;
    // The few readings of the clock on the way are all that comes on top.
    EXPECT_GE(late, 2 * kPeriod + 6 * kMs);
    EXPECT_LT(late, 2 * kPeriod + 6 * kMs + 100 * kReadNs);
    EXPECT_EQ(starts[2].counted, starts[2].actual);
    EXPECT_EQ(starts[3].counted, starts[2].counted + kPeriod);
}

// Over frames of every length up to two periods, some of them very late:
// no run of frames goes faster than 60 a second, and a frame made up for
// comes at most a quarter period early.
TEST_F(FramePaceTest, NeverFasterThanSixty) {
    std::vector<std::int64_t> draws;
    std::uint32_t seed = 12345;
    for (int frame = 0; frame < 600; ++frame) {
        seed = seed * 1664525u + 1013904223u;
        draws.push_back(static_cast<std::int64_t>(seed >> 8) % (2 * kPeriod));
    }
    FramePace pace;
    const std::vector<Start> starts = RunFrames(pace, draws);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const auto frames = static_cast<std::int64_t>(i);
        ASSERT_GE(starts[i].actual - starts[0].actual, frames * kPeriod) << "frame " << i + 1;
        ASSERT_GE(starts[i].actual - starts[i - 1].actual, kPeriod - kPeriod / 4)
            << "frame " << i + 1;
    }
}

// With vsync the swap blocks: the start is never held, and the guard only
// catches a swap that comes back far sooner than a vblank.
TEST_F(FramePaceTest, VsyncPathHoldsOnlyASwapThatComesTooSoon) {
    fake.refreshRate = 60;
    FramePace pace;
    PaceSwap(pace, kFake);
    const std::int64_t firstSwap = pace.lastSwap;
    fake.now += 2 * kMs;  // a driver that stopped blocking
    HoldFrameStart(pace, kFake);
    PaceSwap(pace, kFake);
    EXPECT_EQ(fake.sleeps, 1);
    EXPECT_GE(pace.lastSwap - firstSwap, kPeriod * 85 / 100);
    EXPECT_LT(pace.lastSwap - firstSwap, kPeriod);
    fake.now += kPeriod;  // blocked on the vblank, as it should be
    HoldFrameStart(pace, kFake);
    PaceSwap(pace, kFake);
    EXPECT_EQ(fake.sleeps, 1);
}

}  // namespace
