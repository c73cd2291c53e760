// Whole processes: the time from spawning plimsett-headless to its first
// finished frame (the "swap frame=1" line, written after the frame's
// glFinish), against spawning a process that only makes the same offscreen
// context, and one that also builds the same textures and draws the same first
// frame with the baseline's calls; the peak resident memory of each; and the
// resident memory over a 1,000-frame headless run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/bench_support.h"

extern char** environ;

namespace {

struct Child {
    pid_t pid = -1;
    std::FILE* output = nullptr;  // its standard output
};

// Starts the program with its standard output on a pipe; it inherits the
// working directory (the data folder) and the environment (LP_NUM_THREADS).
bool Spawn(const char* program, const char* argument, Child& child) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    char* const argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    const int failed = posix_spawn(&child.pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        return false;
    }
    child.output = fdopen(pipeEnds[0], "r");
    return child.output != nullptr;
}

// Reads lines until one is exactly `wanted`; false at the end of the output.
bool ReadUntil(Child& child, const char* wanted) {
    char line[512];
    while (std::fgets(line, sizeof line, child.output) != nullptr) {
        line[std::strcspn(line, "\n")] = '\0';
        if (std::strcmp(line, wanted) == 0) {
            return true;
        }
    }
    return false;
}

// Reads the rest of the output and waits for the exit; true on status 0.
bool Finish(Child& child, rusage* usage) {
    char buffer[4096];
    while (std::fread(buffer, 1, sizeof buffer, child.output) > 0) {
    }
    std::fclose(child.output);
    int status = 0;
    rusage ignored{};
    wait4(child.pid, &status, 0, usage != nullptr ? usage : &ignored);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A field of /proc/PID/status in KiB ("VmRSS", "VmHWM"); -1 when not found.
long StatusKib(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    std::string rest;
    const std::string wanted = std::string(field) + ":";
    while (status >> key) {
        if (key == wanted) {
            long value = -1;
            status >> value;
            return value;
        }
        std::getline(status, rest);
    }
    return -1;
}

std::string WriteScript(const std::string& text) {
    char path[] = "/tmp/plimsett-script-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        return {};
    }
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written ? path : "";
}

// The first frame, then the close request the loop takes before frame 2.
std::string firstFrameScript;
// A thousand frames of play: Enter every 50 frames resumes a point that ended
// (Play Again stays selected), then the close before frame 1001.
std::string thousandFramesScript;

using Clock = std::chrono::steady_clock;

// The time to `line`, and to `contextLine` (the context made current) on the
// way when there is one, so the figure splits into the context and the rest.
void TimeToLine(benchmark::State& state, const char* program, const char* argument,
                const char* contextLine, const char* line) {
    long peakKib = 0;
    double contextSeconds = 0.0;
    for (auto _ : state) {
        Child child;
        const Clock::time_point start = Clock::now();
        if (!Spawn(program, argument, child)) {
            state.SkipWithError("cannot start the program");
            break;
        }
        const bool contextSeen = contextLine == nullptr || ReadUntil(child, contextLine);
        const Clock::time_point context = Clock::now();
        const bool seen = contextSeen && ReadUntil(child, line);
        const Clock::time_point end = Clock::now();
        rusage usage{};
        const bool exited = Finish(child, &usage);
        if (!seen || !exited) {
            state.SkipWithError("the program did not get as far, or failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        contextSeconds +=
            std::chrono::duration<double>((contextLine != nullptr ? context : end) - start).count();
        peakKib = std::max(peakKib, usage.ru_maxrss);
    }
    state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
    state.counters["context_ms"] =
        contextSeconds * 1000.0 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_StartupBareContext(benchmark::State& state) {
    TimeToLine(state, PLIMSETT_BARE_CONTEXT, nullptr, nullptr, "ready");
}

void BM_StartupBareFirstFrame(benchmark::State& state) {
    TimeToLine(state, PLIMSETT_BARE_FIRST_FRAME, nullptr, "context", "ready");
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    TimeToLine(state, PLIMSETT_HEADLESS, firstFrameScript.c_str(), "make-current -> ok",
               "swap frame=1");
}

void BM_Memory1000Frames(benchmark::State& state) {
    for (auto _ : state) {
        Child child;
        const Clock::time_point start = Clock::now();
        if (!Spawn(PLIMSETT_HEADLESS, thousandFramesScript.c_str(), child)) {
            state.SkipWithError("cannot start the game");
            break;
        }
        // Read while the game is just past those frames; it does not wait for us.
        const bool at100 = ReadUntil(child, "swap frame=100");
        const long rss100 = StatusKib(child.pid, "VmRSS");
        const bool at1000 = ReadUntil(child, "swap frame=1000");
        const long rss1000 = StatusKib(child.pid, "VmRSS");
        const Clock::time_point end = Clock::now();
        rusage usage{};
        const bool exited = Finish(child, &usage);
        if (!at100 || !at1000 || !exited) {
            state.SkipWithError("the run did not reach frame 1000, or failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.counters["rss_frame100_kib"] = static_cast<double>(rss100);
        state.counters["rss_frame1000_kib"] = static_cast<double>(rss1000);
        state.counters["growth_kib"] = static_cast<double>(rss1000 - rss100);
        state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
    }
}

BENCHMARK(BM_StartupBareContext)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupBareFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory1000Frames)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    FixRasterizerThreads();  // inherited by every child
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !EnterDataFolder()) {
        return 1;
    }
    std::string play;
    for (int frame = 2; frame < 1000; frame += 50) {
        play += "at " + std::to_string(frame) + " key-down 0x0D\n";
        play += "at " + std::to_string(frame + 1) + " key-up 0x0D\n";
    }
    firstFrameScript = WriteScript("at 2 close\n");
    thousandFramesScript = WriteScript(play + "at 1001 close\n");
    if (firstFrameScript.empty() || thousandFramesScript.empty()) {
        std::fprintf(stderr, "cannot write the scripts\n");
        return 1;
    }
    benchmark::AddCustomContext("lp_num_threads", std::getenv("LP_NUM_THREADS"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(firstFrameScript.c_str());
    std::remove(thousandFramesScript.c_str());
    return 0;
}
