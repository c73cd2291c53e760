// Runs the headless program as its own process, from the data folder, and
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

// Writes `script` into `folder` and runs plimsett-headless on it.
HeadlessRun RunHeadless(const std::string& folder, const std::string& script);

// A folder in the build tree for one test's script and dumped frames, made
// empty; the frames stay there to be looked at after the run.
std::string FramesFolder(const std::string& name);
