// ReadCommandLine: the options both programs share, and the one line that
// refuses anything else. The version is CMake's project version, given to
// this file alone as PLIMSETT_VERSION.
#include "platform/command_line.h"

#include <cerrno>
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

// The usage or the version, flushed here so that output which cannot be
// written (a full disk, a closed descriptor) ends in status 1 and one line,
// as GNU tools do, rather than in a silent 0.
int PrintAnswer(const char* text, const CommandLineSyntax& syntax, std::FILE* out, std::FILE* err) {
    errno = 0;
    std::fputs(text, out);
    return FinishOutput(syntax.program, out, err);
}

// The syntax's file option spelt `argument`, or null.
const char* FileOption(const CommandLineSyntax& syntax, const char* argument) {
    for (const char* const* option = syntax.fileOptions; option != nullptr && *option != nullptr;
         ++option) {
        if (std::strcmp(argument, *option) == 0) {
            return *option;
        }
    }
    return nullptr;
}

}  // namespace

const char* ProgramVersion() {
    return "plimsett " PLIMSETT_VERSION;
}

int FinishOutput(const char* program, std::FILE* out, std::FILE* err) {
    // Where the write itself failed (an unbuffered stream, as on Windows), its
    // reason is the caller's errno; the flush's own, where it has one, wins.
    const int earlier = errno;
    errno = 0;
    // An earlier write's failure stays in the stream's error flag even when
    // the flush itself has nothing left to write.
    if (std::fflush(out) == 0 && std::ferror(out) == 0) {
        return 0;
    }
    const int error = errno != 0 ? errno : earlier;
    std::fprintf(err, "%s: write error%s%s\n", program, error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
    return kWriteErrorStatus;
}

CommandLineOutcome ReadCommandLine(int argc, const char* const* argv,
                                   const CommandLineSyntax& syntax, std::FILE* out,
                                   std::FILE* err) {
    CommandLineOutcome outcome;
    const char* answer = nullptr;  // the usage or the version, once asked for
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const bool help = std::strcmp(argument, "--help") == 0;
        const bool version = std::strcmp(argument, "--version") == 0;
        // Either is the whole command line, as the synopsis gives it.
        if ((help || version) && i == 1) {
            answer = help ? syntax.usage : "plimsett " PLIMSETT_VERSION "\n";
            continue;
        }
        const char* option = FileOption(syntax, argument);
        if (option != nullptr && answer == nullptr && outcome.operand == nullptr) {
            if (i + 1 == argc) {
                std::fprintf(err, "%s: %s takes a %s; see '%s --help'\n", syntax.program, option,
                             syntax.operand != nullptr ? syntax.operand : "FILE", syntax.program);
                outcome.status = kRefusedArgumentsStatus;
                return outcome;
            }
            // The next argument is the file, whatever it starts with.
            outcome.option = option;
            outcome.operand = argv[++i];
            continue;
        }
        const bool unknown = argument[0] == '-' && !help && !version && option == nullptr;
        if (unknown || help || version || option != nullptr || answer != nullptr ||
            syntax.operand == nullptr || outcome.operand != nullptr) {
            std::fprintf(err, "%s: %s '", syntax.program,
                         unknown ? "unknown option" : "unexpected argument");
            PrintArgument(err, argument);
            std::fprintf(err, "'; see '%s --help'\n", syntax.program);
            outcome.status = kRefusedArgumentsStatus;
            return outcome;
        }
        outcome.operand = argument;
    }
    if (answer != nullptr) {
        outcome.status = PrintAnswer(answer, syntax, out, err);
        return outcome;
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
