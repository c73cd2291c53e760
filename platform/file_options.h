// The files the game's entries take: --record FILE opens the recording's
// file, --replay FILE reads and parses the recording to replay; the same on
// every desktop (file_options.cpp).
#pragma once

#include <string>

#include "platform/command_line.h"

// The game's --help, in the same words on every desktop but for where it
// plays ("on Windows") and what follows the keys (" See plimsett(6).").
std::string GameUsage(const char* where, const char* after);
// The options, for CommandLineSyntax's fileOptions.
extern const char* const kGameFileOptions[];
// Status 3: a replay's state left its recording (as plimsett-headless ends).
inline constexpr int kReplayLeftStatus = 3;

// Does what the option given asks, before any window and where the player
// named the file; false, with one line on standard error, when the file will
// not do. True when no option was given.
bool TakeGameFileOption(const CommandLineOutcome& command);
// After GameMain: the replay's line and status 3 if it left its recording,
// else `status`.
int ReplayEnd(int status);
