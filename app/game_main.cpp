// GameMain: the start-up question, the window, and the main loop that empties
// the message queue before every frame; a recording, when one is made, from
// the first answer to the end.
#include "app/game_window.h"
#include "app/key_taps.h"
#include "app/main_loop.h"
#include "app/recorder.h"
#include "app/seam_messages.h"
#include "platform/platform.h"
#include "platform/program_entry.h"

int GameMain(ProgramInstance*, ProgramInstance*, const char*, int) {
    seamFrames = SeamFrames{};
    StartRecording();
    if (AskYesNo("Would You Like To Run In Fullscreen Mode?", "Start FullScreen?",
                 BoxIcon::Question) == BoxAnswer::No) {
        windowContext.fullscreenMode = false;
    }
    if (!OpenGameWindow("Plimsett", 800, 600, 16, windowContext.fullscreenMode)) {
        EndRecording(0);
        return 0;
    }

    keyTaps = KeyTaps{};  // nothing held over from a run before this one in the process
    int status = 0;
    while (!RunMainLoopPass(status)) {
    }
    // Before the window goes: a shutdown box or a lost display then finds the file whole.
    EndRecording(status);
    CloseGameWindow();
    return status;
}
