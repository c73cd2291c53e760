// The box children: fork handlers that make every process SDL forks for a
// message box die with the game and end on a quitting signal, and hand it the
// environment its route needs. They act only while a box is being shown.
#include "platform/linux_desktop/box_children.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux_desktop/quitting_signals.h"

extern char** environ;

namespace {

// Through syscall: glibc 2.36's <sys/pidfd.h> declares its wrappers without C linkage.
int OpenPidfd(pid_t process) {
    return static_cast<int>(syscall(SYS_pidfd_open, process, 0));
}

void KillThroughPidfd(int handle) {
    syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0);
}

// Read by the fork handlers and the signal handler, which may run on any thread.
std::atomic<bool> showing{false};
std::atomic<int> childHandle{-1};  // a pidfd of the box child forked last
std::atomic<pid_t> childId{0};     // its process id, where pidfds are not offered
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

// Set in the parent before each fork, read in the child it makes.
pid_t game = 0;
int idPipe[2] = {-1, -1};  // the child tells the game its process id here
std::vector<std::string> environmentText;
std::vector<char*> environment;  // null-terminated, pointing into environmentText

void CloseIdPipe() {
    for (int& end : idPipe) {
        if (end >= 0) {
            close(end);
            end = -1;
        }
    }
}

void BeforeFork() {
    if (!showing) {
        return;
    }
    game = getpid();
    if (pipe2(idPipe, O_CLOEXEC) != 0) {
        idPipe[0] = idPipe[1] = -1;
    }
}

// Only async-signal-safe calls: the game has other threads.
void InChild() {
    if (!showing) {
        return;
    }
    // A game gone already, or ending, shows no box.
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // kept across zenity's exec
    if (getppid() != game || QuitSignalled()) {
        _exit(1);
    }
    const pid_t self = getpid();
    if (idPipe[1] >= 0) {
        [[maybe_unused]] const ssize_t told = write(idPipe[1], &self, sizeof self);
    }
    CloseIdPipe();
    // Nothing of the caller's terminal or pipes (zenity's GTK warnings among
    // what it would get), and none of the game's descriptors past an exec;
    // SDL then gives zenity its own pipe as standard output.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
            dup2(null, stream);
        }
        if (null > STDERR_FILENO) {
            close(null);
        }
    }
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    environ = environment.data();
}

void InParent() {
    if (!showing || idPipe[0] < 0) {
        return;
    }
    close(idPipe[1]);
    idPipe[1] = -1;
    pid_t child = 0;
    ssize_t got;
    while ((got = read(idPipe[0], &child, sizeof child)) < 0 && errno == EINTR) {
    }
    CloseIdPipe();
    if (got != static_cast<ssize_t>(sizeof child)) {
        return;  // no child, or one that ended at once
    }
    // A pidfd, taken before SDL can reap the child, never signals another
    // process that later gets the same id.
    const int handle = OpenPidfd(child);
    childId = child;
    const int previous = childHandle.exchange(handle);
    if (previous >= 0) {
        close(previous);
    }
    // A signal that came between the fork and now found no child to end.
    if (QuitSignalled()) {
        EndBoxChild();
    }
}

}  // namespace

void BeginBoxChildren(BoxRoute route) {
    static bool hooked = false;
    if (!hooked) {
        // After the display-mode watchdog's own forks, which must not die with the game.
        hooked = pthread_atfork(BeforeFork, InParent, InChild) == 0;
    }
    environmentText.clear();
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if ((route == BoxRoute::X11 && text.starts_with("PATH=")) ||
            (route == BoxRoute::Zenity && text.starts_with("DISPLAY="))) {
            continue;
        }
        environmentText.emplace_back(text);
    }
    if (route == BoxRoute::X11) {
        // SDL tries zenity where its X11 box could not be shown; there is none
        // to find here, and the caller then writes the box to the terminal.
        environmentText.emplace_back("PATH=/dev/null");
    }
    environment.clear();
    for (std::string& text : environmentText) {
        environment.push_back(text.data());
    }
    environment.push_back(nullptr);
    showing = hooked;
}

void EndBoxChildren() {
    showing = false;
    childId = 0;
    const int handle = childHandle.exchange(-1);
    if (handle >= 0) {
        close(handle);
    }
}

void EndBoxChild() {
    const int savedErrno = errno;
    const int handle = childHandle.load();
    if (handle >= 0) {
        KillThroughPidfd(handle);
    } else if (const pid_t child = childId.load(); child > 0) {
        kill(child, SIGKILL);
    }
    errno = savedErrno;
}
