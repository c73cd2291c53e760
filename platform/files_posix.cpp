// The data-file layer's system calls on POSIX: open(2) with O_NONBLOCK, fstat,
// read, each retried when a signal interrupts it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/system_files.h"

namespace {

int DescriptorOf(SystemFile file) {
    return static_cast<int>(file.handle);
}

}  // namespace

// O_NONBLOCK: opening a FIFO or a device without it waits (for a writer, a
// carrier); with it a read-only open returns at once, and fstat tells.
SystemFile OpenWithoutWaiting(const char* fileName, std::string& why) {
    if (fileName == nullptr) {
        why = std::strerror(EFAULT);
        return {};
    }
    int fd = -1;
    do {
        fd = open(fileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        why = std::strerror(errno);
        return {};
    }
    return {.handle = fd, .open = true};
}

bool TellFile(SystemFile file, FileFacts& facts, std::string& why) {
    struct stat status {};
    if (fstat(DescriptorOf(file), &status) != 0) {
        why = std::strerror(errno);
        return false;
    }
    facts.regular = S_ISREG(status.st_mode);
    // A negative size is no size a read could keep to.
    facts.size = status.st_size < 0 ? std::numeric_limits<std::uint64_t>::max()
                                    : static_cast<std::uint64_t>(status.st_size);
    return true;
}

std::int64_t ReadSome(SystemFile file, std::uint8_t* into, std::size_t count, std::string& why) {
    for (;;) {
        const ssize_t n = read(DescriptorOf(file), into, count);
        if (n >= 0) {
            return n;
        }
        if (errno != EINTR) {
            why = std::strerror(errno);
            return -1;
        }
    }
}

void CloseFile(SystemFile file) {
    close(DescriptorOf(file));
}
