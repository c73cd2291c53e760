// The quitting signals, SIGHUP (the terminal closed), SIGINT, SIGQUIT and
// SIGTERM, end the game as a close request does: a flag set in the handler
// becomes SDL's quit event when the queue is next read, the window gets its
// close message, and CloseGameWindow gives the display its mode back. A box
// up at the time is ended at once, and no box or window comes after it.
#include <atomic>
#include <csignal>
#include <initializer_list>

#include "platform/linux_desktop/box_children.h"
#include "platform/linux_desktop/quitting_signals.h"

namespace {

volatile std::sig_atomic_t quittingSignal = 0;  // taken by the queue
std::atomic<bool> quitSignalled{false};         // kept to the end
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnQuittingSignal(int) {
    quittingSignal = 1;
    quitSignalled = true;
    // SDL waits for a box's process through every signal; ending it ends the wait.
    EndBoxChild();
}

}  // namespace

void CatchQuittingSignals() {
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        struct sigaction current {};
        // A signal the player chose to ignore (nohup) or to handle stays theirs.
        // SDL's own handler for SIGINT and SIGTERM goes in only where none is:
        // once ours is there it stays out.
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

bool QuitSignalled() {
    return quitSignalled;
}
