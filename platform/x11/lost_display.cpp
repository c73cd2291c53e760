// The X server going away under the game (a logout, a crashed server): Xlib's
// own I/O error handler calls exit, and whatever then talks to the dead
// connection can wait on it for ever. This handler ends the process at once
// instead, after the program's last writes (WhenDisplayLost). Nothing that
// needs the server can be given back any more; the display-mode watchdog sees
// the game's end of its channel close and sets the mode back if a server is
// still there to take it.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "platform/x11/lost_display.h"

namespace {

// Standard error as it was when the handler was set: the desktop check holds
// descriptor 2 shut for a moment, and a loss then is still reported.
int standardErrorCopy = STDERR_FILENO;

void (*lastWrites)() = nullptr;  // the program's, before the end

int OnLostDisplay(Display*) {
    if (lastWrites != nullptr) {
        lastWrites();
    }
    static const char kText[] = "plimsett: the connection to the X server was lost\n";
    [[maybe_unused]] const ssize_t written = write(standardErrorCopy, kText, sizeof kText - 1);
    _exit(kDisplayLostStatus);  // no atexit handler, no destructor: none may wait on the server
}

}  // namespace

void WhenDisplayLost(void (*last)()) {
    lastWrites = last;
}

void CatchLostDisplay() {
    if (standardErrorCopy == STDERR_FILENO) {
        const int copy = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        standardErrorCopy = copy >= 0 ? copy : STDERR_FILENO;
    }
    // A write to a server that is gone raises SIGPIPE, which would end the game
    // silently before Xlib sees the loss; ignored, the write fails and Xlib
    // calls the handler. A disposition the caller chose stays.
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        (current.sa_flags & SA_SIGINFO) == 0) {
        std::signal(SIGPIPE, SIG_IGN);
    }
    XSetIOErrorHandler(OnLostDisplay);
}
