// The frame on the headless runner's offscreen context at 800 x 600: the full
// game frame (during a rally, and with the menu up) side by side with its
// baseline, a bare loop of the same GL calls, and with an empty frame.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_loop.h"
#include "bench/baseline_scene.h"
#include "bench/bench_support.h"
#include "bench/bench_window.h"
#include "bench/heap_count.h"
#include "game/game_state.h"
#include "platform/scripted/scripted.h"

namespace {

// ---- The game ----------------------------------------------------------------

// One pass of GameMain's loop, with nothing queued; the loop never ends here.
void GamePass() {
    int status = 0;
    RunMainLoopPass(status);
}

// The rally plays itself: the computer returns, the player's paddle stands
// where it is, so points end now and then. Each time the menu comes up it is
// dismissed at once, as Enter on Play Again would.
void BM_GameFrameRally(benchmark::State& state) {
    gameState.menuShown = false;
    long points = 0;
    for (auto _ : state) {
        GamePass();
        if (gameState.menuShown) {
            gameState.menuShown = false;
            ++points;
        }
    }
    state.counters["points"] = static_cast<double>(points);
}

void BM_GameFrameMenu(benchmark::State& state) {
    gameState.menuShown = true;
    for (auto _ : state) {
        GamePass();
    }
}

// ---- The empty frame -----------------------------------------------------------

void BM_EmptyFrame(benchmark::State& state) {
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}

// ---- The baseline (bench/baseline_scene.cpp) ----------------------------------------
//
// The same GL calls with fixed values and nothing around them, drawn with the
// game's own texture objects and fixed state (set up by the same
// OpenGameWindow) and the baseline's own quadric, made as the game's is: GLU
// tessellates every shape on every call, in immediate mode, as in the game.

void PrepareBaseline() {
    MakeBaselineQuadric();
    for (std::size_t slot = 0; slot < kTextureSlotCount; ++slot) {
        baselineScene.textures[slot] = gameState.textures[slot];
    }
}

void BaselineFrame(bool menu) {
    DrawBaselineScene();
    if (menu) {
        DrawBaselineMenu();
    }
    glFinish();
}

// All start from the state a frame without the overlay leaves; with the menu
// the overlay's state then passes to the next tunnel, as in the game.
void BaselineFrames(benchmark::State& state, bool menu) {
    SetBaselineSceneEndState();
    for (auto _ : state) {
        BaselineFrame(menu);
    }
}

void BM_BaselineRally(benchmark::State& state) {
    BaselineFrames(state, false);
}

void BM_BaselineMenu(benchmark::State& state) {
    BaselineFrames(state, true);
}

// ---- Side by side, frame by frame ----------------------------------------------
//
// Each iteration runs an empty frame, the baseline's frame and the game's frame
// one after the other, so all three see the same load on the machine; the
// counters are their milliseconds per frame and the ratios of their sums.

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point& mark) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return seconds;
}

void SideBySide(benchmark::State& state, bool menu) {
    SetBaselineSceneEndState();
    gameState.menuShown = menu;
    double empty = 0.0;
    double baseline = 0.0;
    double game = 0.0;
    for (auto _ : state) {
        Clock::time_point mark = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        empty += Since(mark);
        BaselineFrame(menu);
        baseline += Since(mark);
        GamePass();
        game += Since(mark);
        gameState.menuShown = menu;  // a point that ended is resumed at once
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["empty_ms"] = empty * 1000.0 / frames;
    state.counters["baseline_ms"] = baseline * 1000.0 / frames;
    state.counters["game_ms"] = game * 1000.0 / frames;
    state.counters["game_per_baseline"] = game / baseline;
    state.counters["baseline_per_empty"] = baseline / empty;
}

void BM_SideBySideRally(benchmark::State& state) {
    SideBySide(state, false);
}

void BM_SideBySideMenu(benchmark::State& state) {
    SideBySide(state, true);
}

// ---- Memory over a run --------------------------------------------------------------
//
// The C++ heap held at the 100th and the 1,000th pass of a run of rallies and
// menus: a growth per frame shows to the byte, where the resident size moves
// by whole pages and with llvmpipe's own pools. Run with the backend keeping
// its log (as tests have it) and not (as plimsett-headless has it).

double HeapInUse() {
    return static_cast<double>(LiveHeapBytes());
}

void BM_Heap1000Frames(benchmark::State& state) {
    KeepScriptedLog(state.range(0) != 0);
    for (auto _ : state) {
        // A fresh, empty log, as at the start of a run; the context stays current.
        ResetScriptedRun();
        gameState.menuShown = true;
        double at100 = 0.0;
        for (int frame = 1; frame <= 1000; ++frame) {
            GamePass();
            if (frame % 50 == 0) {
                gameState.menuShown = !gameState.menuShown;  // now a rally, now the menu
            }
            if (frame == 100) {
                at100 = HeapInUse();
            }
        }
        const double at1000 = HeapInUse();
        state.counters["heap_frame100_kib"] = at100 / 1024.0;
        state.counters["heap_frame1000_kib"] = at1000 / 1024.0;
        state.counters["growth_bytes_per_frame"] = (at1000 - at100) / 900.0;
    }
    KeepScriptedLog(false);
}

// The rasterizer works on its own threads: wall-clock time is the frame's cost.
BENCHMARK(BM_EmptyFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineRally)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameRally)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineMenu)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameMenu)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SideBySideRally)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SideBySideMenu)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Heap1000Frames)->ArgName("keep_log")->Arg(1)->Arg(0)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    FixRasterizerThreads();  // before the context exists
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !OpenBenchWindow()) {
        return 1;
    }
    PrepareBaseline();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::printf("GL_RENDERER=%s\nGL_VERSION=%s\n", renderer, version);
    benchmark::AddCustomContext("gl_renderer", renderer);
    benchmark::AddCustomContext("gl_version", version);
    benchmark::AddCustomContext("lp_num_threads", std::getenv("LP_NUM_THREADS"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
