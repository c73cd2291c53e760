// The per-frame game logic: the rally step with the spin, the keyboard rules,
// and the three together as one frame runs them; and what a recording adds to
// a frame on the game's thread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/keyboard_rules.h"
#include "app/recorder.h"
#include "game/ball_spin.h"
#include "game/game_state.h"
#include "game/rally.h"
#include "platform/platform.h"
#include "platform/recording_file.h"
#include "platform/scripted/scripted.h"

namespace {

// A fresh game in play, on a backend that keeps no log of the clips it is
// asked to play, so the rally can run for billions of frames.
void StartRally() {
    ResetScriptedRun();
    KeepScriptedLog(false);
    gameState = GameState{};
    gameState.menuShown = false;
}

// A rally left to itself: walls and computer returns as in play, and each point
// that ends is resumed at once so the step never stands still.
void BM_StepRallyAndSpin(benchmark::State& state) {
    StartRally();
    for (auto _ : state) {
        StepRally();
        UpdateBallSpin();
        benchmark::DoNotOptimize(gameState.ballX);
        if (gameState.menuShown) {
            gameState.menuShown = false;
        }
    }
}
BENCHMARK(BM_StepRallyAndSpin);

void HoldSteeringKeys() {
    gameState.keyDown[kKeyLeft] = true;
    gameState.keyDown[kKeyUp] = true;
}

void BM_ApplyKeyboardRules(benchmark::State& state) {
    StartRally();
    HoldSteeringKeys();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplyKeyboardRules());
        gameState.playerVelX = 0.0f;  // stays finite over billions of calls
    }
}
BENCHMARK(BM_ApplyKeyboardRules);

// The game's whole logic of one frame in play; the steering keys held, and the
// paddle's velocity put back so the paddle stays in the tunnel.
void BM_RulesPerFrame(benchmark::State& state) {
    StartRally();
    HoldSteeringKeys();
    for (auto _ : state) {
        StepRally();
        UpdateBallSpin();
        benchmark::DoNotOptimize(ApplyKeyboardRules());
        gameState.playerVelX = 0.0f;
        gameState.playerVelZ = 0.0f;
        if (gameState.menuShown) {
            gameState.menuShown = false;
        }
    }
}
BENCHMARK(BM_RulesPerFrame);

// A frame of a recording as the game's thread pays for it: the state's hash,
// the line that would end the file, a key message, and every 60th frame a
// check line handed to the writer, whose own writes run on its thread.
void BM_RecordFrame(benchmark::State& state) {
    static const bool opened = [] {
        char path[] = "/tmp/plimsett-bench-recording-XXXXXX";
        const int made = mkstemp(path);
        std::string why;
        const bool ok = made >= 0 && OpenRecordingFile(path, why);
        if (made >= 0) {
            close(made);
            unlink(path);  // the recording's own descriptor keeps it until the process ends
        }
        return ok;
    }();
    if (!opened) {
        state.SkipWithError("no recording file in /tmp");
        return;
    }
    StartRally();
    StartRecording();
    Message key;
    key.kind = MessageKind::KeyDown;
    key.wParam = kKeyLeft;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        RecordMessage(key, frame);
        RecordFrameShown(frame);
    }
}
BENCHMARK(BM_RecordFrame);

}  // namespace

BENCHMARK_MAIN();
