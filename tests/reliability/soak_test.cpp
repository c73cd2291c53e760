// The soak: the real game on the scripted backend for 100,000 frames of random
// key presses (a fixed seed), minimising and resizing. After every swap every
// field is finite, the player's paddle inside its limits and exactly one button
// highlighted; the heap in use and the resident size are measured through the
// run and must stay flat. The drawing area is made tiny, so the frames cost
// little to draw while every drawing call still runs.
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdio.h>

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
constexpr int kSampleEvery = 10'000;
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
    if (size >= 5 && std::string(text, 5) == "swap ") {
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
    ASSERT_EQ(record.samples.size(), static_cast<std::size_t>(kFrames / kSampleEvery));
    for (std::size_t i = 0; i < record.samples.size(); ++i) {
        std::printf("frame %6zu: heap in use %ld bytes, resident %ld kB\n", (i + 1) * kSampleEvery,
                    record.samples[i].heapInUse, record.samples[i].residentKb);
    }
    if (Sanitized()) {
        // Its allocator keeps freed memory in quarantine; its leak check stands in.
        std::printf("sanitized build: memory not compared\n");
        return;
    }
    // From the first sample on everything is warm. The heap in use wanders by a
    // few hundred kilobytes with what the driver holds for the frames at hand
    // (and falls as the script's events are used up), so the bound is 256 kB:
    // a leak of one allocation a frame, or of 3 bytes a frame, is more.
    const Memory& first = record.samples.front();
    for (const Memory& sample : record.samples) {
        EXPECT_LE(sample.heapInUse - first.heapInUse, 256 * 1024);
        EXPECT_LE(sample.residentKb - first.residentKb, 2048);
    }
}

}  // namespace
