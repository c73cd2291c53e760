// Runs the whole game in-process on the scripted backend for tests.
#include "tests/support/run_game.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include "app/game_window.h"
#include "game/game_state.h"
#include "game/state_line.h"
#include "platform/program_entry.h"
#include "platform/scripted/scripted.h"

GameRun RunGame(const std::string& script) {
    // The game keeps its quadric to the end of the process; a test process
    // plays many games, so the previous one's is freed here.
    if (gameState.quadric != nullptr) {
        gluDeleteQuadric(gameState.quadric);
    }
    gameState = GameState{};
    windowContext = WindowContext{};
    std::string error;
    GameRun run;
    if (!LoadScript(script, error)) {
        ADD_FAILURE() << "script rejected: " << error;
        return run;
    }
    SetScriptedTraceFields(FormatStateFields);
    run.status = GameMain(nullptr, nullptr, "", 0);
    run.log = ScriptedLog();
    return run;
}

testing::AssertionResult ResetScriptedLog() {
    ResetScriptedRun();
    if (ScriptedLog().empty() && ScriptedFrameCount() == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the scripted run kept " << ScriptedLog().size()
                                       << " log lines and " << ScriptedFrameCount() << " swaps";
}

std::vector<std::string> LogFrom(const std::vector<std::string>& log, const std::string& from) {
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].rfind(from, 0) == 0) {
            return {log.begin() + static_cast<std::ptrdiff_t>(i), log.end()};
        }
    }
    return {};
}

int CountLines(const std::vector<std::string>& log, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : log) {
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}
