// Runs the headless program as its own process, from the working folder, and
// reads back what it printed: the log, and each frame's traced state.
#pragma once

#include <map>
#include <string>
#include <vector>

struct HeadlessRun {
    int status = -1;
    std::vector<std::string> log;
    // frame -> field -> the stored float, from the "state frame=N ..." trace lines.
    std::map<int, std::map<std::string, double>> states;
};

// Runs plimsett-headless on `script`, written for the run into a temporary
// folder of its own, so that runs side by side never share a file.
HeadlessRun RunHeadless(const std::string& script);
