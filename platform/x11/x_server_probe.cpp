// Asks a local X server for a connection set-up on a socket of our own and
// waits, bounded, for its first reply bytes.
#include "platform/x11/x_server_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

enum class Connection { Made, Busy, Refused };

// The display number of ":N", ":N.S" or "unix:N"; -1 for anything else (a
// remote host, a path).
int LocalDisplayNumber(const char* display) {
    if (display == nullptr) {
        return -1;
    }
    const char* colon = std::strrchr(display, ':');
    if (colon == nullptr || !(colon == display || std::strncmp(display, "unix:", 5) == 0)) {
        return -1;
    }
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(colon + 1, &end, 10);
    if (end == colon + 1 || (*end != '\0' && *end != '.') || errno != 0 || number < 0 ||
        number > 65535) {
        return -1;
    }
    return static_cast<int>(number);
}

// Linux X servers listen on an abstract socket and on a file of the same
// name; Xlib tries the abstract one first, and so do we.
Connection Connect(int fd, int number, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    char* path = address.sun_path + (abstract ? 1 : 0);
    const int length =
        std::snprintf(path, sizeof address.sun_path - 1, "/tmp/.X11-unix/X%d", number);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) +
                                             static_cast<unsigned>(length));
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
        return Connection::Made;
    }
    // A full queue of connections not yet taken: a server that is there but busy or stopped.
    return errno == EAGAIN || errno == EINPROGRESS ? Connection::Busy : Connection::Refused;
}

void Pause(int ms) {
    const timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

}  // namespace

XServerState ProbeXServer(const char* display, int waitMs) {
    const int number = LocalDisplayNumber(display);
    if (number < 0) {
        return XServerState::Answering;
    }
    Connection connection = Connection::Refused;
    int fd = -1;
    for (const bool abstract : {true, false}) {
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return XServerState::Answering;  // cannot tell: let the caller try Xlib
        }
        connection = Connect(fd, number, abstract);
        if (connection != Connection::Refused) {
            break;
        }
        close(fd);
        fd = -1;
    }
    if (connection == Connection::Refused) {
        return XServerState::Gone;
    }
    if (connection == Connection::Busy) {
        close(fd);
        Pause(waitMs);  // the caller asks again, no faster than this
        return XServerState::Silent;
    }
    // A set-up request, least significant byte first, protocol 11.0, no
    // authorisation: a server that requires one still answers, with a refusal.
    const unsigned char request[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    XServerState state = XServerState::Silent;
    if (send(fd, request, sizeof request, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof request)) {
        pollfd reply{fd, POLLIN, 0};
        int ready = 0;
        while ((ready = poll(&reply, 1, waitMs)) < 0 && errno == EINTR) {
        }
        if (ready > 0) {
            char byte = 0;
            // Bytes back: it answered. An end or an error: it went while we asked.
            state = recv(fd, &byte, 1, 0) == 1 ? XServerState::Answering : XServerState::Silent;
        }
    } else {
        Pause(waitMs);
    }
    close(fd);
    return state;
}
