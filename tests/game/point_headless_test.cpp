// A whole point played by the real game on the scripted backend: Enter from the
// menu, a rally the player leaves alone, the point's clip, and the menu back up
// with the ball at its restart place.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Whether a trace line holds the " name=value" pair exactly.
bool Has(const std::string& line, const std::string& field) {
    return (line + " ").find(" " + field + " ") != std::string::npos;
}

// The field as the trace prints it: a float with %.9g.
std::string Traced(const char* name, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s=%.9g", name, static_cast<double>(value));
    return text;
}

TEST(PointHeadless, PlaysAPointFromTheMenuAndComesBackToIt) {
    // Drawn into a tiny area: every drawing call still runs, at little cost,
    // and the size enters no rule.
    const HeadlessRun run = RunHeadless(
        "answer no\n"
        "trace\n"
        "at 1 size 8 6\n"
        "at 2 key-down 0x0D\n"
        "at 3 key-up 0x0D\n"
        "at 1000 close\n");
    ASSERT_EQ(run.status, 0);

    std::vector<std::string> syncClips;
    std::size_t clipLine = 0;
    int rallyFrames = 0;
    for (std::size_t i = 0; i < run.log.size(); ++i) {
        const std::string& line = run.log[i];
        if (StartsWith(line, "sound ") && line.ends_with(" sync")) {
            syncClips.push_back(line);
            clipLine = i;
        }
        if (StartsWith(line, "state ") && Has(line, "menuShown=0")) {
            ++rallyFrames;
        }
    }
    ASSERT_EQ(syncClips.size(), 1u);
    EXPECT_TRUE(syncClips[0] == "sound \"youlost.wav\" sync" ||
                syncClips[0] == "sound \"youwin.wav\" sync")
        << syncClips[0];
    EXPECT_GT(rallyFrames, 100) << "the rally ran";

    // Every frame from the one that ended the point shows the menu and the resting ball.
    int restingFrames = 0;
    for (std::size_t i = clipLine; i < run.log.size(); ++i) {
        const std::string& line = run.log[i];
        if (!StartsWith(line, "state ")) {
            continue;
        }
        ++restingFrames;
        EXPECT_TRUE(Has(line, "menuShown=1")) << line;
        EXPECT_TRUE(Has(line, Traced("ballX", 0.04f))) << line;
        EXPECT_TRUE(Has(line, Traced("ballY", -1.75f))) << line;
        EXPECT_TRUE(Has(line, Traced("ballZ", -14.948f))) << line;
        EXPECT_TRUE(Has(line, Traced("ballVelX", 1.0f))) << line;
        EXPECT_TRUE(Has(line, Traced("ballVelZ", 1.3f))) << line;
    }
    EXPECT_GT(restingFrames, 0);
}

}  // namespace
