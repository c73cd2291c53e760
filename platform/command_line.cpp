// ReadCommandLine: the options both programs share, and the one line that
// refuses anything else. The version is CMake's project version, given to
// this file alone as PLIMSETT_VERSION.
#include "platform/command_line.h"

#include <cstdio>
#include <cstring>

#ifndef PLIMSETT_VERSION
#error "PLIMSETT_VERSION must be given by the build"
#endif

namespace {

// The argument as typed, with control characters written as \xNN, so that
// the refusal stays one line and sends the terminal nothing it would act on.
void PrintArgument(std::FILE* err, const char* argument) {
    for (const char* c = argument; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F) {
            std::fprintf(err, "\\x%02X", byte);
        } else {
            std::fputc(byte, err);
        }
    }
}

}  // namespace

CommandLineOutcome ReadCommandLine(int argc, const char* const* argv,
                                   const CommandLineSyntax& syntax, std::FILE* out,
                                   std::FILE* err) {
    CommandLineOutcome outcome;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0) {
            std::fputs(syntax.usage, out);
            return outcome;
        }
        if (std::strcmp(argument, "--version") == 0) {
            std::fputs("plimsett " PLIMSETT_VERSION "\n", out);
            return outcome;
        }
        const bool option = argument[0] == '-';
        if (option || syntax.operand == nullptr || outcome.operand != nullptr) {
            std::fprintf(err, "%s: %s '", syntax.program,
                         option ? "unknown option" : "unexpected argument");
            PrintArgument(err, argument);
            std::fprintf(err, "'; see '%s --help'\n", syntax.program);
            outcome.status = kRefusedArgumentsStatus;
            return outcome;
        }
        outcome.operand = argument;
    }
    if (syntax.operand != nullptr && outcome.operand == nullptr) {
        std::fprintf(err, "%s: no %s given; see '%s --help'\n", syntax.program, syntax.operand,
                     syntax.program);
        outcome.status = kRefusedArgumentsStatus;
        return outcome;
    }
    outcome.run = true;
    return outcome;
}
