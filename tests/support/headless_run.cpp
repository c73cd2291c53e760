// The headless program run as a child process with its log read from a pipe.
#include "tests/support/headless_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "tests/support/files.h"

namespace {

void ReadTrace(const std::string& line, HeadlessRun& run) {
    std::istringstream words(line);
    std::string word;
    words >> word;  // "state"
    words >> word;  // "frame=N"
    const int frame = std::stoi(word.substr(word.find('=') + 1));
    auto& fields = run.states[frame];
    while (words >> word) {
        const std::size_t equals = word.find('=');
        // Printed with enough digits to read the stored float back exactly.
        fields[word.substr(0, equals)] = static_cast<float>(std::stod(word.substr(equals + 1)));
    }
}

}  // namespace

HeadlessRun RunHeadless(const std::string& script) {
    HeadlessRun run;
    const ScopedTempFolder folder;
    const std::string scriptPath = (folder.path / "game.script").string();
    if (folder.path.empty() || !WriteText(scriptPath, script)) {
        ADD_FAILURE() << "cannot write the script for plimsett-headless";
        return run;
    }
    // Both paths quoted for the shell; neither holds a quote of its own.
    const std::string command = std::string("'") + PLIMSETT_HEADLESS + "' '" + scriptPath + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start plimsett-headless";
        return run;
    }
    std::string line;
    std::array<char, 4096> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
        line += chunk.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            if (line.rfind("state frame=", 0) == 0) {
                ReadTrace(line, run);
            }
            run.log.push_back(line);
            line.clear();
        }
    }
    const int wait = pclose(pipe);
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return run;
}

ProgramOutput RunProgramFrom(const std::filesystem::path& folder, const std::string& program,
                             const std::filesystem::path& script, int seconds,
                             const std::filesystem::path& output) {
    // timeout's own status past the limit is 137; none of the paths holds a quote.
    const std::string command = "cd '" + folder.string() + "' && exec timeout -s KILL " +
                                std::to_string(seconds) + " '" + program + "' '" + script.string() +
                                "' 2>&1" + (output.empty() ? "" : " >'" + output.string() + "'");
    ProgramOutput run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> chunk;
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        run.text.append(chunk.data(), got);
    }
    const int wait = pclose(pipe);
    run.status = WIFEXITED(wait) && WEXITSTATUS(wait) != 137 ? WEXITSTATUS(wait) : -1;
    return run;
}
