// SIGHUP (the terminal closed) and SIGQUIT end the game the way SDL makes
// SIGINT and SIGTERM end it: a flag set in the handler becomes SDL's quit
// event when the queue is next read, the window gets its close message, and
// CloseGameWindow gives the display its mode back.
#include <csignal>
#include <initializer_list>

#include "platform/sdl/sdl_signals.h"

namespace {

volatile std::sig_atomic_t quittingSignal = 0;

extern "C" void OnQuittingSignal(int) {
    quittingSignal = 1;
}

}  // namespace

void CatchQuittingSignals() {
    for (const int signal : {SIGHUP, SIGQUIT}) {
        struct sigaction current {};
        // A signal the player chose to ignore (nohup) or to handle stays theirs,
        // as SDL leaves SIGINT and SIGTERM.
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction handler {};
        handler.sa_handler = OnQuittingSignal;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESTART;
        sigaction(signal, &handler, nullptr);
    }
}

bool TakeQuittingSignal() {
    if (quittingSignal == 0) {
        return false;
    }
    quittingSignal = 0;
    return true;
}
