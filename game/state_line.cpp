// Writes GameState's fields as " name=value" pairs for the headless trace,
// and hashes the very same fields for a recording's sync checks.
#include "game/state_line.h"

#include <cstdio>
#include <cstring>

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

// Every field the line shows, in the record's order, handed to `visit` with its name.
template <typename Visit>
void VisitStateFields(const GameState& s, Visit&& visit) {
#define PLIMSETT_FIELD(name) visit(#name, s.name)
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
}

// 64-bit FNV-1a: fixed, so a hash made on one system is checked on another.
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325u;
constexpr std::uint64_t kFnvPrime = 0x100000001b3u;

void HashBytes(std::uint64_t& hash, const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * kFnvPrime;
    }
}

void HashField(std::uint64_t& hash, const char* name, float value) {
    HashBytes(hash, reinterpret_cast<const unsigned char*>(name), std::strlen(name) + 1);
    // The value's bits, least significant byte first: no printing, no byte order of the host.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
        static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    HashBytes(hash, bytes, sizeof bytes);
}

void HashField(std::uint64_t& hash, const char* name, bool value) {
    HashBytes(hash, reinterpret_cast<const unsigned char*>(name), std::strlen(name) + 1);
    const unsigned char byte = value ? 1 : 0;
    HashBytes(hash, &byte, 1);
}

}  // namespace

std::string FormatStateFields() {
    std::string line;
    VisitStateFields(gameState,
                     [&line](const char* name, auto value) { Append(line, name, value); });
    return line;
}

std::uint64_t StateHash() {
    std::uint64_t hash = kFnvOffset;
    VisitStateFields(gameState,
                     [&hash](const char* name, auto value) { HashField(hash, name, value); });
    return hash;
}
