// The command line both programs answer before anything else runs: --help
// prints the usage, --version the project's version, each alone on the
// command line; an option of the program's own takes the next argument as
// its file; any other argument is refused in one line, with no window and no
// box.
#pragma once

#include <cstdio>

struct CommandLineSyntax {
    const char* program = nullptr;  // as the messages name it
    const char* usage = nullptr;    // what --help prints, whole
    const char* operand =
        nullptr;  // the one argument the program takes, such as "SCRIPT"; none when null
    // Options that each take a file as the next argument ("--record FILE"), at
    // most one of them, and then in place of the operand; a null-ended list.
    const char* const* fileOptions = nullptr;
};

struct CommandLineOutcome {
    bool run = false;  // go on with `operand`; otherwise exit with `status`
    int status = 0;    // 0 after --help and --version, 1 if that output failed, 2 for a refusal
    const char* operand =
        nullptr;  // the argument given for the syntax's operand, or the option's file
    const char* option = nullptr;  // the file option given, as the syntax names it; null for none
};

// Status 2, as the programs' manual pages say: the command line was refused.
inline constexpr int kRefusedArgumentsStatus = 2;
// Status 1: the usage or the version could not be written.
inline constexpr int kWriteErrorStatus = 1;

// "plimsett VERSION", as --version prints it and a recording's first line names it.
const char* ProgramVersion();

// Flushes what the program wrote to `out`: 0 when all of it was written, else
// kWriteErrorStatus and one line on `err` that says why, as GNU tools do. Set
// errno to 0 before the writes it finishes, so that a reason it did not see
// fail is not taken for theirs.
int FinishOutput(const char* program, std::FILE* out, std::FILE* err);

// Reads the arguments after the program's name, left to right: the first
// argument refused decides; else a --help or --version that came alone.
CommandLineOutcome ReadCommandLine(int argc, const char* const* argv,
                                   const CommandLineSyntax& syntax, std::FILE* out, std::FILE* err);
