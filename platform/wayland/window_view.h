// Two things a native Wayland window needs that X11 gives by itself, worked
// out apart from SDL and GL: the 4:3 view in an output that keeps its own
// size, and whether the compositor still draws the window at all.
#pragma once

#include <cstdint>

// A rectangle of the drawing area, in pixels from its lower left corner.
struct ViewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// The largest 4:3 rectangle, in whole pixels, centred in a drawing area of
// `width` x `height` (both positive): the scene drawn there has black bars
// beside it rather than being stretched.
ViewRect LetterboxView(int width, int height);

// A compositor tells no "minimised"; it stops sending frame callbacks to a
// window it does not draw (another workspace), and SDL's swap then waits out
// its whole timeout. NoteSwap takes the time each swap took and says when the
// window has just gone unseen (several slow swaps in a row) or is drawn again
// (the first quick one after), so the game pauses as a minimised one does.
enum class Sight { Unchanged, Unseen, Seen };
Sight NoteSwap(std::int64_t swapNs);
