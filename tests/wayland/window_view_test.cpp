// A native Wayland window's 4:3 view in the output's own size, and when its
// swaps say the compositor has stopped, or started again, drawing it.
#include "platform/wayland/window_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

struct ViewCase {
    std::string name;
    int width;
    int height;
    ViewRect expected;
};

void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

class LetterboxViewTest : public testing::TestWithParam<ViewCase> {};

TEST_P(LetterboxViewTest, IsTheLargestCentredFourByThreeInWholePixels) {
    const ViewCase& c = GetParam();
    const ViewRect view = LetterboxView(c.width, c.height);
    EXPECT_EQ(view.x, c.expected.x);
    EXPECT_EQ(view.y, c.expected.y);
    EXPECT_EQ(view.width, c.expected.width);
    EXPECT_EQ(view.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, LetterboxViewTest,
    testing::Values(ViewCase{"FourByThree", 800, 600, {0, 0, 800, 600}},
                    ViewCase{"Wide", 1920, 1080, {240, 0, 1440, 1080}},
                    // 1366 - 1024 leaves 342, split evenly; 768 is 4:3 of 1024.
                    ViewCase{"WideOddBars", 1366, 768, {171, 0, 1024, 768}},
                    ViewCase{"Tall", 1080, 1920, {0, 555, 1080, 810}},
                    // A pixel too wide: 750 * 4 / 3 is 1000, and the one pixel left
                    // rounds to no bar on the left.
                    ViewCase{"OnePixelWide", 1001, 750, {0, 0, 1000, 750}},
                    // Too tall by a little: 1000 * 3 / 4 is 750, one row left over.
                    ViewCase{"OnePixelTall", 1000, 751, {0, 0, 1000, 750}}),
    CaseName());

// One process-wide sight, so one sequence: each swap and what it says.
TEST(NoteSwap, SaysUnseenAfterThreeSlowSwapsInARowAndSeenAtTheFirstQuickOne) {
    constexpr std::int64_t kQuick = 16'666'667;
    constexpr std::int64_t kLastQuick = 66'666'667;  // just under four frame periods
    constexpr std::int64_t kSlow = 66'666'668;       // four periods: no frame callback came
    struct Swap {
        std::int64_t ns;
        Sight says;
    };
    const std::vector<Swap> swaps = {
        {kQuick, Sight::Unchanged},      // drawn from the start: nothing to say
        {kSlow, Sight::Unchanged},       // one slow swap may be a busy compositor
        {kSlow, Sight::Unchanged},       //
        {kLastQuick, Sight::Unchanged},  // a quick one ends the run
        {kSlow, Sight::Unchanged},       //
        {kSlow, Sight::Unchanged},       //
        {kSlow, Sight::Unseen},          // three in a row
        {kSlow, Sight::Unchanged},       // said once
        {kQuick, Sight::Seen},           // drawn again
        {kQuick, Sight::Unchanged},      //
        {kSlow, Sight::Unchanged},       // and counted afresh
        {kSlow, Sight::Unchanged},       //
        {kSlow, Sight::Unseen},
    };
    for (std::size_t index = 0; index < swaps.size(); ++index) {
        EXPECT_EQ(NoteSwap(swaps[index].ns), swaps[index].says) << "swap " << index;
    }
}

}  // namespace
