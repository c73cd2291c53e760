// Runs the headless program as its own process, from the working folder, and
// reads back what it printed: the log, and each frame's traced state.
#pragma once

#include <filesystem>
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

// What a program printed, standard output and standard error together.
struct ProgramOutput {
    int status = -1;  // -1 when it did not exit by itself
    std::string text;
};

// Runs `program` on `script` from `folder`, as a shell starts it, killed if it
// has not ended within `seconds`: a hang is a failed run, not a stuck test.
// Given `output`, standard output goes to that file and `text` is standard error alone.
ProgramOutput RunProgramFrom(const std::filesystem::path& folder, const std::string& program,
                             const std::filesystem::path& script, int seconds,
                             const std::filesystem::path& output = {});
