// The 4:3 view in a Wayland output and the window's sight from its swaps.
#include "platform/wayland/window_view.h"

namespace {

constexpr std::int64_t kFramePeriodNs = 16'666'667;  // 1/60 s
// SDL 2.26 waits up to about 10 periods for a frame callback; a drawn window
// at 60 Hz waits at most one. Past this a swap found no callback.
constexpr std::int64_t kUnseenSwapNs = 4 * kFramePeriodNs;
constexpr int kUnseenSwaps = 3;  // in a row: one slow swap may be a busy compositor

struct SwapSight {
    int slowSwaps = 0;
    bool unseen = false;
};
SwapSight sight;

}  // namespace

ViewRect LetterboxView(int width, int height) {
    ViewRect view;
    view.width = width * 3 > height * 4 ? height * 4 / 3 : width;
    view.height = width * 3 > height * 4 ? height : width * 3 / 4;
    view.x = (width - view.width) / 2;
    view.y = (height - view.height) / 2;
    return view;
}

Sight NoteSwap(std::int64_t swapNs) {
    if (swapNs < kUnseenSwapNs) {
        sight.slowSwaps = 0;
        if (sight.unseen) {
            sight.unseen = false;
            return Sight::Seen;
        }
        return Sight::Unchanged;
    }
    if (++sight.slowSwaps >= kUnseenSwaps && !sight.unseen) {
        sight.unseen = true;
        return Sight::Unseen;
    }
    return Sight::Unchanged;
}
