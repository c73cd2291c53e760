// Runs the whole game in-process on the scripted backend: a fresh GameState
// and WindowContext, a script in, the exit status and the log out; or only
// clears the scripted log, for a test that calls the game's parts itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct GameRun {
    int status = -1;
    std::vector<std::string> log;
};

// Fails the calling test if the script does not load.
GameRun RunGame(const std::string& script);

// ResetScriptedRun: the log and every record of the last run (windows, queue,
// frame count) cleared, as at the start of a run. For ASSERT_TRUE: it fails if
// a log line or a swap outlived the reset.
testing::AssertionResult ResetScriptedLog();

// The log lines from the first one that starts with `from` (inclusive) to the end.
std::vector<std::string> LogFrom(const std::vector<std::string>& log, const std::string& from);

// How many log lines start with `prefix`.
int CountLines(const std::vector<std::string>& log, const std::string& prefix);
