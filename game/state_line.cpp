// Writes GameState's fields as " name=value" pairs for the headless trace.
#include "game/state_line.h"

#include <cstdio>

#include "game/game_state.h"

namespace {

// Turns the global game state into one line of text. FormatStateFields walks the fields in a fixed
// order, and each goes through the Append overload its type selects, float or bool, onto one
// growing string. Every pair brings its own leading space, so the result starts with a space and
// can follow a prefix directly.
void Append(std::string& line, const char* name, float value) {
    char text[64];
    // The longest pair fits easily: a 17-character name, 15 characters of float, the space and the
    // equals sign make 34 of the 64 bytes.
    std::snprintf(text, sizeof text, " %s=%.9g", name, static_cast<double>(value));
    line += text;
}

void Append(std::string& line, const char* name, bool value) {
    line += ' ';
    line += name;
    line += value ? "=1" : "=0";
}

}  // namespace

std::string FormatStateFields() {
    const GameState& s = gameState;
    std::string line;
// Label and value come from one token, so they cannot disagree.
#define PLIMSETT_FIELD(name) Append(line, #name, s.name)
    PLIMSETT_FIELD(windowActive);
    PLIMSETT_FIELD(escLatch);
    PLIMSETT_FIELD(upLatch);
    PLIMSETT_FIELD(downLatch);
    PLIMSETT_FIELD(menuShown);
    PLIMSETT_FIELD(playAgainSelected);
    PLIMSETT_FIELD(exitSelected);
    PLIMSETT_FIELD(playAgainAlpha);
    PLIMSETT_FIELD(exitAlpha);
    PLIMSETT_FIELD(playAgainGlow);
    PLIMSETT_FIELD(exitGlow);
    PLIMSETT_FIELD(playAgainGlowRate);
    PLIMSETT_FIELD(exitGlowRate);
    PLIMSETT_FIELD(ballX);
    PLIMSETT_FIELD(ballY);
    PLIMSETT_FIELD(ballZ);
    PLIMSETT_FIELD(ballVelX);
    PLIMSETT_FIELD(ballVelZ);
    PLIMSETT_FIELD(ballSpeed);
    PLIMSETT_FIELD(playerDistance);
    PLIMSETT_FIELD(cpuDistance);
    PLIMSETT_FIELD(playerX);
    PLIMSETT_FIELD(playerY);
    PLIMSETT_FIELD(playerZ);
    PLIMSETT_FIELD(playerVelX);
    PLIMSETT_FIELD(playerVelZ);
    PLIMSETT_FIELD(cpuX);
    PLIMSETT_FIELD(cpuY);
    PLIMSETT_FIELD(cpuZ);
    PLIMSETT_FIELD(cpuVelX);
    PLIMSETT_FIELD(flashRed);
    PLIMSETT_FIELD(flashGreen);
    PLIMSETT_FIELD(flashBlue);
    PLIMSETT_FIELD(spinAngleX);
    PLIMSETT_FIELD(spinAngleZ);
    PLIMSETT_FIELD(spinRateX);
    PLIMSETT_FIELD(spinRateZ);
    PLIMSETT_FIELD(tunnelAngle);
#undef PLIMSETT_FIELD
    return line;
}
