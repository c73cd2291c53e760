// GameMain: the start-up question, the window, and the main loop that empties
// the message queue before every frame.
#include "app/game_window.h"
#include "app/keyboard_rules.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "render/menu_overlay.h"
#include "render/scene.h"

int GameMain(ProgramInstance*, ProgramInstance*, const char*, int) {
    if (ShowMessageBox(nullptr, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen?",
                       BoxButtons::YesNo, BoxIcon::Question) == BoxAnswer::No) {
        windowContext.fullscreenMode = false;
    }
    if (!OpenGameWindow("Plimsett", 800, 600, 16, windowContext.fullscreenMode)) {
        return 0;
    }

    Message message;
    int status = 0;  // Exit from the menu ends with 0, whatever message came last
    for (;;) {
        if (TakeMessage(message)) {
            if (message.kind == MessageKind::Quit) {
                status = static_cast<int>(message.wParam);
                break;
            }
            TranslateKeyMessage(message);
            DispatchToWindow(message);
            continue;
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
            break;
        }
    }
    CloseGameWindow();
    return status;
}
