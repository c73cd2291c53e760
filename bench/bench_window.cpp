// OpenBenchWindow: the start-up GameMain makes after the fullscreen question.
#include "bench/bench_window.h"

#include <cstdio>

#include "app/game_window.h"
#include "bench/bench_support.h"
#include "game/game_state.h"
#include "platform/scripted/scripted.h"

bool OpenBenchWindow() {
    if (!EnterDataFolder()) {
        return false;
    }
    ResetScriptedRun();
    // A benchmark runs for thousands of frames; keeping a line per call would grow.
    KeepScriptedLog(false);
    gameState = GameState{};
    windowContext = WindowContext{};
    if (!OpenGameWindow("Plimsett", 800, 600, 16, true)) {
        std::fprintf(stderr, "cannot open the game window on the offscreen context\n");
        return false;
    }
    return true;
}
