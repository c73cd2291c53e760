// The soak: the real game on the scripted backend for 100,000 frames of random
// key presses (a fixed seed), minimising and resizing. After every swap every
// field is finite, the player's paddle inside its limits and exactly one button
// highlighted; the heap in use and the resident size are measured through the
// run and must stay flat. The drawing area is made tiny, so the frames cost
// little to draw while every drawing call still runs.
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdio.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/state_line.h"
#include "platform/platform.h"
#include "platform/scripted/scripted.h"
#include "tests/support/run_game.h"

namespace {

constexpr int kFrames = 100'000;
constexpr int kSampleEvery = 1'000;
constexpr std::size_t kWindow = 10;  // samples compared at each end of the run
constexpr unsigned kSeed = 20241222;

// Presses of the keys the game reads and of some it ignores, each held for a
// while; now and then a minimise and a restore, or a new tiny size. Enter is
// left out: with Exit highlighted it would end the run early, and Escape
// already takes the game in and out of the menu.
std::string SoakScript() {
    const std::uintptr_t keys[] = {kKeyLeft,  kKeyRight,   kKeyUp,    kKeyDown, kKeyEscape,
                                   kKeyLeft,  kKeyRight,   kKeyUp,    kKeyDown, kKeyEscape,
                                   kKeySpace, kKeyLetterA, kKeyShift, 0x100,    0xFFFF};
    std::mt19937 random(kSeed);
    std::ostringstream script;
    script << "answer no\nkeep-log off\nat 1 size 8 6\n";
    for (int frame = 2; frame < kFrames;) {
        const int hold = std::uniform_int_distribution<int>(1, 90)(random);
        const auto key =
            keys[std::uniform_int_distribution<std::size_t>(0, std::size(keys) - 1)(random)];
        script << "at " << frame << " key-down " << key << "\n";
        script << "at " << frame + hold << " key-up " << key << "\n";
        const int event = std::uniform_int_distribution<int>(0, 199)(random);
        if (event == 0) {
            script << "at " << frame + 1 << " minimize\nat " << frame + 1 + hold << " restore\n";
        } else if (event == 1) {
            script << "at " << frame + 1 << " size " << 4 + hold % 8 << " " << 3 + hold % 6 << "\n";
        }
        frame += std::uniform_int_distribution<int>(1, 40)(random);
    }
    script << "at " << kFrames + 1 << " close\n";
    return script.str();
}

struct Memory {
    long heapInUse = 0;  // bytes malloc has handed out and not had back
    long residentKb = 0;
};

Memory MeasureMemory() {
    Memory memory;
    memory.heapInUse = static_cast<long>(mallinfo2().uordblks);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            memory.residentKb = std::atol(line.c_str() + 6);
        }
    }
    return memory;
}

// What the checks after each swap found; filled in from the log echo.
struct SoakRecord {
    int frames = 0;
    int points = 0;  // the end-of-point clips played
    int firstBadFrame = 0;
    std::string firstBad;
    std::vector<Memory> samples;
};

SoakRecord record;

void Fail(const std::string& what) {
    if (record.firstBadFrame == 0) {
        record.firstBadFrame = record.frames;
        record.firstBad = what + " at:" + FormatStateFields();
    }
}

void CheckState() {
    const GameState& s = gameState;
    // Every number of the record, as the trace prints it ("inf" and "nan" included).
    std::istringstream fields(FormatStateFields());
    for (std::string field; fields >> field;) {
        const double value = std::strtod(field.c_str() + field.find('=') + 1, nullptr);
        if (!std::isfinite(value)) {
            Fail(field + " is not finite");
        }
    }
    if (s.playerX < -2.25f || s.playerX > 2.25f || s.playerZ < -7.0f || s.playerZ > -5.75f) {
        Fail("player paddle outside its limits");
    }
    if (s.playAgainSelected == s.exitSelected) {
        Fail("not exactly one button selected");
    }
}

// The scripted backend echoes every log line here; a swap line means a frame
// has just been drawn and presented.
ssize_t OnLogText(void*, const char* text, size_t size) {
    const std::string line(text, size);
    if (line.rfind("sound \"you", 0) == 0) {
        ++record.points;
    }
    if (line.rfind("swap ", 0) == 0) {
        ++record.frames;
        CheckState();
        if (record.frames % kSampleEvery == 0) {
            record.samples.push_back(MeasureMemory());
        }
    }
    return static_cast<ssize_t>(size);
}

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

TEST(Soak, HundredThousandFramesOfRandomKeysStayInBoundsAndFlat) {
    // One rasterizer thread: the drawing area is a few pixels, so more threads only cost.
    setenv("LP_NUM_THREADS", "0", 1);
    // A shader loaded from Mesa's disk cache leaves less on the heap than one
    // compiled anew, and which it is depends on what ran before (other tests
    // at the same moment too): compiled every time, the heap is the same run to run.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    record = SoakRecord{};
    cookie_io_functions_t functions{};
    functions.write = OnLogText;
    FILE* echo = fopencookie(nullptr, "w", functions);
    ASSERT_NE(echo, nullptr);
    setvbuf(echo, nullptr, _IOLBF, 0);  // one write a line
    EchoScriptedLog(echo);
    const GameRun run = RunGame(SoakScript());
    EchoScriptedLog(nullptr);
    fclose(echo);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(record.frames, kFrames) << "the run ended early";
    EXPECT_EQ(record.firstBadFrame, 0) << record.firstBad;
    std::printf("%d frames, %d points played\n", record.frames, record.points);
    EXPECT_GE(record.points, 50) << "the random keys should play the game, not only the menu";
    ASSERT_EQ(record.samples.size(), static_cast<std::size_t>(kFrames / kSampleEvery));
    // The heap in use wanders by a megabyte or so with what the driver holds for
    // the frames at hand, so each end of the run is taken as its lowest heap and
    // highest resident size over ten samples. The first ten thousand frames warm up.
    const auto window = [&](std::size_t from) {
        Memory memory{record.samples[from].heapInUse, record.samples[from].residentKb};
        for (std::size_t i = from; i < from + kWindow; ++i) {
            memory.heapInUse = std::min(memory.heapInUse, record.samples[i].heapInUse);
            memory.residentKb = std::max(memory.residentKb, record.samples[i].residentKb);
        }
        return memory;
    };
    const Memory warm = window(kWindow);
    const Memory end = window(record.samples.size() - kWindow);
    std::printf("frames %d to %d: lowest heap in use %ld bytes, highest resident %ld kB\n",
                static_cast<int>(kWindow + 1) * kSampleEvery,
                static_cast<int>(2 * kWindow) * kSampleEvery, warm.heapInUse, warm.residentKb);
    std::printf("last %d frames: lowest heap in use %ld bytes, highest resident %ld kB\n",
                static_cast<int>(kWindow) * kSampleEvery, end.heapInUse, end.residentKb);
    if (Sanitized()) {
        // Its allocator keeps freed memory in quarantine; its leak check stands in.
        std::printf("sanitized build: memory not compared\n");
        return;
    }
    // 256 kB over 80,000 frames: a leak of one allocation a frame, or of 4 bytes
    // a frame, is more.
    EXPECT_LE(end.heapInUse - warm.heapInUse, 256 * 1024);
    EXPECT_LE(end.residentKb - warm.residentKb, 2048);
}

}  // namespace
