// GameWindowProc: turns window messages into GameState's key image and active
// flag, passes size changes to the view, and ends the loop on a close request.
#include "app/window_proc.h"

#include "game/game_state.h"
#include "render/renderer_setup.h"

namespace {

// Sets the key's entry; codes outside the table are ignored so that nothing
// beyond keyDown is ever written.
void RecordKey(std::uintptr_t code, bool held) {
    if (code < gameState.keyDown.size()) {
        gameState.keyDown[code] = held;
    }
}

}  // namespace

std::intptr_t GameWindowProc(WindowHandle window, MessageKind kind, std::uintptr_t wParam,
                             std::intptr_t lParam) {
    switch (kind) {
        case MessageKind::Activate:
            // Only the minimised flag in the high word counts, not (de)activation.
            gameState.windowActive = UnpackWords(wParam).high == 0;
            return 0;
        case MessageKind::SysCommand:
            if (wParam == kSysCommandScreenSave || wParam == kSysCommandMonitorPower) {
                return 0;  // swallowed: no screen saver, no monitor power-down
            }
            break;
        case MessageKind::Close:
            // The window is destroyed by CloseGameWindow once the loop has ended.
            PostQuit(0);
            return 0;
        case MessageKind::KeyDown:
            RecordKey(wParam, true);
            return 0;
        case MessageKind::KeyUp:
            RecordKey(wParam, false);
            return 0;
        case MessageKind::Size: {
            const ParamWords size = UnpackWords(static_cast<std::uintptr_t>(lParam));
            ResizeView(static_cast<int>(size.low), static_cast<int>(size.high));
            return 0;
        }
        default:
            break;
    }
    return DefaultWindowProcedure(window, kind, wParam, lParam);
}
