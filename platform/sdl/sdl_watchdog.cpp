// The display-mode watchdog: a small process that outlives a game killed by
// SIGKILL or a crash, where no code of the game runs, and sets the display's
// own mode back through XRandR if the game left it switched.
//
// It is forked early in main, while the game has one thread, no X
// connection and no SDL state, so the child is a plain single-threaded copy
// that may use malloc and Xlib freely, needs no exec, and holds none of the
// game's X sockets (one held there would keep a dead game's window alive). It
// opens connections of its own only to remember and to set back the mode, and
// otherwise sleeps in read() on its end of a socket pair: the game's end closes
// however the game ends, and the watchdog ends then too. It runs in a session
// of its own, so that what kills the game's process group does not reach it,
// and it waits out a server that has stopped answering.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "platform/sdl/randr_modes.h"
#include "platform/sdl/sdl_watchdog.h"
#include "platform/sdl/x_server_probe.h"

namespace {

// One byte each way on the socket pair, which unlike a pipe lets the game
// write with MSG_NOSIGNAL: a watchdog gone early costs no SIGPIPE.
constexpr char kSwitching = 'S';  // game to watchdog: remember the mode now, then answer
constexpr char kRestored = 'R';   // game to watchdog: the display has its own mode back
constexpr char kReady = 'y';      // watchdog to game: remembered
constexpr char kUnable = 'n';     // watchdog to game: no XRandR, nothing to watch
constexpr int kAnswerWaitMs = 3000;
// A server that does not answer is asked again this often, for as long as its
// socket is there; one answering is given this long to take the mode back
// before it is asked again (it may have stopped in the middle).
constexpr int kProbeWaitMs = 250;
constexpr int kAttemptWaitMs = 3000;

int channel = -1;  // the game's end, or -1 without a watchdog

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;  // a refused setting shows as a failed status
}

int EndOnLostDisplay(Display*) {
    _exit(0);  // the server is gone, and with it the mode to set back
}

// A descriptor at 3 or above, so that a game started with standard streams
// closed never has its streams and the channel confused.
int AboveStandardStreams(int fd) {
    if (fd > STDERR_FILENO) {
        return fd;
    }
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    return moved;
}

bool RememberOwnMode(ScreenSetting& own) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    const bool remembered = RememberScreenSetting(display, own);
    XCloseDisplay(display);
    return remembered;
}

// One attempt, in a child of its own: an Xlib call on a server that stops
// answering never returns, and the child is then killed and the server asked
// again. True once the attempt has ended by itself (mode set back, or the
// server found gone).
bool RestoreInChild(const ScreenSetting& own) {
    const pid_t attempt = fork();
    if (attempt < 0) {
        return true;  // no way to try: nothing more to do
    }
    if (attempt == 0) {
        Display* display = XOpenDisplay(nullptr);
        if (display != nullptr) {
            if (!RestoreScreenSetting(display, own)) {
                static const char kText[] = "plimsett: could not set the display's own mode back\n";
                [[maybe_unused]] const ssize_t written =
                    write(STDERR_FILENO, kText, sizeof kText - 1);
            }
            XCloseDisplay(display);
        }
        _exit(0);
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        const pid_t ended = waitpid(attempt, nullptr, WNOHANG);
        if (ended == attempt || (ended < 0 && errno != EINTR)) {
            return true;
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long elapsedMs =
            (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
        if (elapsedMs >= kAttemptWaitMs) {
            kill(attempt, SIGKILL);
            while (waitpid(attempt, nullptr, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        const timespec pause{0, 5 * 1000000L};
        nanosleep(&pause, nullptr);
    }
}

// Tries until the mode is back or the server is gone: a stopped server (its
// socket still there) is waited for, and the mode goes back as soon as it answers.
void RestoreOwnMode(const ScreenSetting& own) {
    const char* display = getenv("DISPLAY");
    for (;;) {
        const XServerState state = ProbeXServer(display, kProbeWaitMs);
        if (state == XServerState::Gone) {
            return;  // no server any more: nothing to give back
        }
        if (state == XServerState::Answering && RestoreInChild(own)) {
            return;
        }
    }
}

[[noreturn]] void RunWatchdog(int end) {
    // A session and process group of its own: a kill of the game's group
    // (`kill -9 -- -PGID`, `timeout -s KILL`) or the terminal's hang-up would
    // take it with the game. Signals sent to it alone are ignored too; it ends
    // with the game anyway.
    setsid();
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) {
        std::signal(signal, SIG_IGN);
    }
    prctl(PR_SET_NAME, "plimsett-watch");
    // Nothing of the caller's but standard error: a caller reading the game's
    // output to its end is not kept waiting by the watchdog.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
    }
    close_range(STDERR_FILENO + 1, static_cast<unsigned>(end) - 1, 0);
    close_range(static_cast<unsigned>(end) + 1, ~0U, 0);
    XSetErrorHandler(IgnoreXError);
    XSetIOErrorHandler(EndOnLostDisplay);

    ScreenSetting own;
    bool switched = false;
    for (;;) {
        char word = 0;
        const ssize_t received = read(end, &word, 1);
        if (received < 0 && errno == EINTR) {
            continue;
        }
        if (received <= 0) {
            break;  // the game has ended, however it ended
        }
        if (word == kSwitching) {
            // Remembered once: a second request comes with the game's mode on.
            if (!switched) {
                switched = RememberOwnMode(own);
            }
            const char answer = switched ? kReady : kUnable;
            send(end, &answer, 1, MSG_NOSIGNAL);
        } else if (word == kRestored) {
            switched = false;
        }
    }
    if (switched) {
        RestoreOwnMode(own);
    }
    _exit(0);
}

void CloseChannel() {
    close(channel);
    channel = -1;
}

// SDL shows each message box from a forked process of its own; one that held
// the game's end would keep the watchdog waiting after the game was killed.
void CloseChannelInChild() {
    if (channel >= 0) {
        close(channel);
        channel = -1;
    }
}

}  // namespace

void StartModeWatchdog() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return;
    }
    const int gameEnd = AboveStandardStreams(ends[0]);
    const int watchdogEnd = AboveStandardStreams(ends[1]);
    if (gameEnd < 0 || watchdogEnd < 0) {
        close(gameEnd);
        close(watchdogEnd);
        return;
    }
    // Forked twice, so that the watchdog is no child of the game's: the game
    // has no process of its own to reap, and the watchdog leaves no zombie.
    const pid_t middle = fork();
    if (middle == 0) {
        if (fork() == 0) {
            close(gameEnd);
            RunWatchdog(watchdogEnd);
        }
        _exit(0);
    }
    close(watchdogEnd);
    if (middle < 0) {
        close(gameEnd);
        return;
    }
    while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    channel = gameEnd;
    pthread_atfork(nullptr, nullptr, CloseChannelInChild);
}

void TellModeWatchdog(bool switching) {
    if (channel < 0) {
        return;
    }
    const char word = switching ? kSwitching : kRestored;
    if (send(channel, &word, 1, MSG_NOSIGNAL) != 1) {
        CloseChannel();
        return;
    }
    if (!switching) {
        return;
    }
    // The display's own mode must be remembered before the game's replaces it.
    pollfd answer{channel, POLLIN, 0};
    char reply = kUnable;
    while (poll(&answer, 1, kAnswerWaitMs) < 0 && errno == EINTR) {
    }
    if ((answer.revents & POLLIN) == 0 || read(channel, &reply, 1) != 1 || reply != kReady) {
        // No use any more: closing ends it. A watchdog still remembering
        // would take the close for the game's end and set its mode back
        // under the game, which switches now all the same: told first that
        // there is nothing to set back, it ends without a change.
        const char nothing = kRestored;
        send(channel, &nothing, 1, MSG_NOSIGNAL);
        CloseChannel();
    }
}
