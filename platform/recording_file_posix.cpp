// The recording's file on a POSIX system: open(2) without following onto
// anything but a regular file, write(2), ftruncate(2).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/recording_system.h"

// Checks the path, opens it, then checks what was opened; the descriptor returned is the caller's
// to pass to CloseRecording.
RecordingHandle CreateRecording(const char* path, std::string& why) {
    struct stat found {};
    // A failed stat is let through, since a missing file is one that open creates.
    if (stat(path, &found) == 0 && !S_ISREG(found.st_mode)) {
        why = "not a regular file";
        return kNoRecordingHandle;
    }
    // O_NONBLOCK: a FIFO put there since the look is refused below, not waited on.
    int fd = -1;
    do {
        fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        why = std::strerror(errno);
        return kNoRecordingHandle;
    }
    // fstat asks about the descriptor, so a path replaced since the first look is judged by what
    // was really opened.
    if (fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) {
        close(fd);
        why = "not a regular file";
        return kNoRecordingHandle;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool WriteWhole(RecordingHandle file, const std::string& text, std::string& why) {
    const int fd = static_cast<int>(file);
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part: if 600 of 1000 bytes go, the next pass writes 400 from offset
        // 600.
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A return of 0 sets no errno, so it is reported as a full disk.
            why = std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void CutRecording(RecordingHandle file, std::uint64_t length) {
    // The descriptor's offset stays where it was; WritePending marks the recording failed after a
    // cut, so no write follows from there.
    [[maybe_unused]] const int cut = ftruncate(static_cast<int>(file), static_cast<off_t>(length));
}

void CloseRecording(RecordingHandle file) {
    close(static_cast<int>(file));
}

long ThisProcess() {
    return static_cast<long>(getpid());
}
