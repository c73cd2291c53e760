// RunMainLoopPass: the frame's start (where it waits for the pace), the
// message queue emptied with the key taps spread over frames, the frame, the
// overlay, the swap and the keyboard rules, in that order.
#include "app/main_loop.h"

#include "app/frame.h"
#include "app/game_window.h"
#include "app/key_taps.h"
#include "app/keyboard_rules.h"
#include "game/game_state.h"
#include "platform/platform.h"

bool RunMainLoopPass(int& status) {
    // The one wait of a frame: held to the pace here, the keys are read as late as it allows.
    StartFrame();
    // A key changes at most once a frame, so that a tap between two frames still reaches one.
    ReturnHeldKeyMessages();
    Message message;
    while (TakeMessageForFrame(message)) {
        if (message.kind == MessageKind::Quit) {
            status = static_cast<int>(message.wParam);
            return true;
        }
        TranslateKeyMessage(message);
        DispatchToWindow(message);
    }
    if (gameState.windowActive) {
        RunFrame();
    }
    // RunFrame may have raised the menu in this same frame, at the end of a point.
    if (gameState.menuShown) {
        DrawMenuOverlay();
    }
    PresentFrame(windowContext.deviceContext);
    if (ApplyKeyboardRules()) {
        status = 0;  // Exit from the menu ends with 0, whatever message came last
        return true;
    }
    return false;
}
