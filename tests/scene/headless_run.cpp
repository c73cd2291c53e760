// The headless program run as a child process with its log read from a pipe.
#include "tests/scene/headless_run.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Takes a line with its newline already removed: "state frame=31 ballX=0.5" puts 0.5 under
// states[31]["ballX"]. A number that does not parse throws out of RunHeadless.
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

HeadlessRun RunHeadless(const std::string& folder, const std::string& script) {
    const std::string scriptPath = folder + "/game.script";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the child opens it.
    std::ofstream(scriptPath) << script;
    HeadlessRun run;
    const std::string command = std::string("'") + PLIMSETT_HEADLESS + "' '" + scriptPath + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::string line;
    std::array<char, 4096> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
        // A line longer than the chunk arrives in pieces, which gather here until one ends in a
        // newline.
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
    // Reached once the output has ended; pclose then waits for the child and gives its wait
    // status, not the bare exit code.
    const int wait = pclose(pipe);
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return run;
}

// Call this before RunHeadless, since it would delete a script already written there.
std::string FramesFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(PLIMSETT_FRAMES_DIR) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}
