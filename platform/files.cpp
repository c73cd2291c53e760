// Reading the game's data files, the same for every backend (and for the
// headless runner's script): opened without ever waiting, only regular files,
// and never more than a fixed size, so that a FIFO, a device, a directory or a
// huge file named like a texture or a clip is a file that cannot be read
// rather than a hang or an unbounded read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "platform/platform.h"

namespace {

// O_NONBLOCK: opening a FIFO or a device without it waits (for a writer, a
// carrier); with it a read-only open returns at once, and fstat tells.
int OpenWithoutWaiting(const char* fileName) {
    if (fileName == nullptr) {
        return -1;
    }
    int fd = -1;
    do {
        fd = open(fileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string LargerThan(std::size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

// Reads to the end or to one byte past the limit, whichever comes first; the
// size fstat gave is only a hint (a file can grow, and /proc reports 0).
FileRead ReadAll(int fd, std::size_t sizeHint, std::size_t maxBytes,
                 std::vector<std::uint8_t>& bytes, std::string& why) {
    try {
        bytes.resize(sizeHint > 0 ? sizeHint + 1 : 16384);
        std::size_t bytesRead = 0;
        for (;;) {
            if (bytesRead == bytes.size()) {
                if (bytesRead > maxBytes) {
                    break;
                }
                bytes.resize(std::min(bytesRead * 2, maxBytes + 1));
            }
            const ssize_t n = read(fd, bytes.data() + bytesRead, bytes.size() - bytesRead);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                why = std::strerror(errno);
                bytes.clear();
                return FileRead::Unreadable;
            }
            if (n == 0) {
                break;
            }
            bytesRead += static_cast<std::size_t>(n);
        }
        if (bytesRead > maxBytes) {
            why = LargerThan(maxBytes);
            bytes.clear();
            return FileRead::Unreadable;
        }
        bytes.resize(bytesRead);
        return FileRead::Done;
    } catch (const std::bad_alloc&) {
        why = "out of memory";
        bytes.clear();
        return FileRead::OutOfMemory;
    }
}

}  // namespace

bool DataFileOpens(const char* fileName) {
    const int fd = OpenWithoutWaiting(fileName);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

FileRead ReadDataFile(const char* fileName, std::size_t maxBytes,
                      std::vector<std::uint8_t>& bytes) {
    std::string why;
    return ReadDataFileTelling(fileName, maxBytes, bytes, why);
}

FileRead ReadDataFileTelling(const char* fileName, std::size_t maxBytes,
                             std::vector<std::uint8_t>& bytes, std::string& why) {
    bytes.clear();
    why.clear();
    const int fd = OpenWithoutWaiting(fileName);
    if (fd < 0) {
        why = std::strerror(errno);
        return FileRead::Unreadable;
    }
    struct stat status {};
    FileRead result = FileRead::Unreadable;
    if (fstat(fd, &status) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        why = "not a regular file";
    } else if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        why = LargerThan(maxBytes);
    } else {
        result = ReadAll(fd, static_cast<std::size_t>(status.st_size), maxBytes, bytes, why);
    }
    close(fd);
    return result;
}
