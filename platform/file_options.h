// The files the game's entries take: --record FILE opens the recording's
// file, --replay FILE reads and parses the recording to replay; the same on
// every desktop (file_options.cpp).
#pragma once

#include "platform/command_line.h"

// The options, for CommandLineSyntax's fileOptions.
extern const char* const kGameFileOptions[];
// Status 3: a replay's state left its recording (as plimsett-headless ends).
inline constexpr int kReplayLeftStatus = 3;

// The game's command line, read before anything else and before the data
// folder becomes the working one (a file is where the player named it): true
// to play; false with the status to end with after --help, --version, a
// refused argument or a file that will not do. The usage is the same on every
// desktop but for where it plays ("on Windows") and what follows the keys
// (" See plimsett(6).").
bool TakeGameCommandLine(int argc, const char* const* argv, const char* where, const char* after,
                         int& status);
// After GameMain: the replay's line and status 3 if it left its recording,
// else `status`.
int ReplayEnd(int status);
