// GameMain: the start-up question, the window, and the main loop that empties
// the message queue before every frame.
#include "app/game_window.h"
#include "app/key_taps.h"
#include "app/main_loop.h"
#include "platform/platform.h"
#include "platform/program_entry.h"

int GameMain(ProgramInstance*, ProgramInstance*, const char*, int) {
    if (ShowMessageBox(nullptr, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen?",
                       BoxButtons::YesNo, BoxIcon::Question) == BoxAnswer::No) {
        windowContext.fullscreenMode = false;
    }
    if (!OpenGameWindow("Plimsett", 800, 600, 16, windowContext.fullscreenMode)) {
        return 0;
    }

    keyTaps = KeyTaps{};  // nothing held over from a run before this one in the process
    int status = 0;
    while (!RunMainLoopPass(status)) {
    }
    CloseGameWindow();
    return status;
}
