// The per-frame game logic: the rally step with the spin, and the keyboard rules.
#include <benchmark/benchmark.h>

#include <string>

#include "app/keyboard_rules.h"
#include "game/ball_spin.h"
#include "game/game_state.h"
#include "game/rally.h"
#include "platform/platform.h"
#include "platform/scripted/scripted.h"

namespace {

// A rally left to itself: walls and computer returns as in play, and each point
// that ends is resumed at once so the step never stands still.
void BM_StepRallyAndSpin(benchmark::State& state) {
    std::string error;
    LoadScript("", error);
    gameState = GameState{};
    gameState.menuShown = false;
    long frames = 0;
    for (auto _ : state) {
        StepRally();
        UpdateBallSpin();
        benchmark::DoNotOptimize(gameState.ballX);
        if (gameState.menuShown) {
            gameState.menuShown = false;
        }
        if (++frames % 4096 == 0) {
            state.PauseTiming();
            LoadScript("", error);  // keeps the backend's log of clips from growing
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepRallyAndSpin);

void BM_ApplyKeyboardRules(benchmark::State& state) {
    gameState = GameState{};
    gameState.menuShown = false;
    gameState.keyDown[kKeyLeft] = true;
    gameState.keyDown[kKeyUp] = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplyKeyboardRules());
        gameState.playerVelX = 0.0f;  // stays finite over billions of calls
    }
}
BENCHMARK(BM_ApplyKeyboardRules);

}  // namespace

BENCHMARK_MAIN();
