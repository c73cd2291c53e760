// The display-mode watchdog: a small process that outlives a game killed by
// SIGKILL or a crash, where no code of the game runs, and gives the display's
// mode back for it (mode_holders.h: only the last of several games to hold
// the display switched sets the display's own mode back).
//
// It is forked early in main, while the game has one thread, no X
// connection and no SDL state, so the child is a plain single-threaded copy
// that may use malloc and Xlib freely, needs no exec, and holds none of the
// game's X sockets (one held there would keep a dead game's window alive).
// While the game holds the display switched it keeps a connection of its own,
// whose token tells other games that the holder is still there; it opens
// another to give the mode back, and otherwise sleeps in read() on its end
// of a socket pair: the game's end closes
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
#include <cstring>
#include <initializer_list>

#include "platform/x11/mode_holders.h"
#include "platform/x11/mode_watchdog.h"
#include "platform/x11/x_server_probe.h"

namespace {

// One byte each way on the socket pair (the watchdog's answer followed by its
// token), which unlike a pipe lets the game write with MSG_NOSIGNAL: a
// watchdog gone early costs no SIGPIPE.
constexpr char kSwitching = 'S';  // game to watchdog: make a token, then answer
constexpr char kRestored = 'R';   // game to watchdog: the game has given the mode back
constexpr char kReady = 'y';      // watchdog to game: ready, its token follows
constexpr char kUnable = 'n';     // watchdog to game: no display to watch
constexpr int kAnswerWaitMs = 3000;
// A server that does not answer is asked again this often, for as long as its
// socket is there; one answering is given this long to take the mode back
// before it is asked again (it may have stopped in the middle).
constexpr int kProbeWaitMs = 250;
constexpr int kAttemptWaitMs = 3000;

int channel = -1;           // the game's end, or -1 without a watchdog
HolderToken watchdogToken;  // the game's copy of the watchdog's token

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

// The watchdog's token, on a connection kept open for as long as the game
// holds the display switched.
HolderToken MakeToken(Display*& kept) {
    kept = XOpenDisplay(nullptr);
    if (kept == nullptr) {
        return {};
    }
    const HolderToken token = MakeHolderToken(kept);
    if (token.window == None) {
        XCloseDisplay(kept);
        kept = nullptr;
    }
    return token;
}

// One attempt, in a child of its own: an Xlib call on a server that stops
// answering never returns, and the child is then killed and the server asked
// again. True once the attempt has ended by itself (mode given back, or the
// server found gone).
bool ReleaseInChild(const HolderToken& token) {
    const pid_t attempt = fork();
    if (attempt < 0) {
        return true;  // no way to try: nothing more to do
    }
    if (attempt == 0) {
        Display* display = XOpenDisplay(nullptr);
        if (display != nullptr) {
            if (!ReleaseDisplayMode(display, token)) {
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

// Tries until the mode is given back or the server is gone: a stopped server
// (its socket still there) is waited for, and the mode goes back as soon as it
// answers.
void ReleaseForGame(const HolderToken& token) {
    const char* display = getenv("DISPLAY");
    for (;;) {
        const XServerState state = ProbeXServer(display, kProbeWaitMs);
        if (state == XServerState::Gone) {
            return;  // no server any more: nothing to give back
        }
        if (state == XServerState::Answering && ReleaseInChild(token)) {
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

    Display* kept = nullptr;
    HolderToken token;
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
            // Made once: a second request comes with the game's mode on.
            if (token.window == None) {
                token = MakeToken(kept);
            }
            char answer[1 + sizeof token] = {token.window != None ? kReady : kUnable};
            std::memcpy(answer + 1, &token, sizeof token);
            send(end, answer, sizeof answer, MSG_NOSIGNAL);
        } else if (word == kRestored && kept != nullptr) {
            XCloseDisplay(kept);  // the token goes with it
            kept = nullptr;
            token = HolderToken{};
        }
    }
    if (token.window != None) {
        ReleaseForGame(token);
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
    // The watchdog's token must be live before the game's mode replaces the
    // display's: from then on other games count the game as a holder.
    pollfd answer{channel, POLLIN, 0};
    char reply[1 + sizeof watchdogToken] = {kUnable};
    while (poll(&answer, 1, kAnswerWaitMs) < 0 && errno == EINTR) {
    }
    if ((answer.revents & POLLIN) == 0 ||
        recv(channel, reply, sizeof reply, MSG_WAITALL) != sizeof reply || reply[0] != kReady) {
        // No use any more: closing ends it. The game holds the display
        // without its token, and a watchdog still making one is told first
        // that there is nothing to give back: it ends without a change.
        const char nothing = kRestored;
        send(channel, &nothing, 1, MSG_NOSIGNAL);
        CloseChannel();
        return;
    }
    std::memcpy(&watchdogToken, reply + 1, sizeof watchdogToken);
}

HolderToken ModeWatchdogToken() {
    return channel >= 0 ? watchdogToken : HolderToken{};
}
