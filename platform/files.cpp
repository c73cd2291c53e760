// Reading the game's data files, the same for every backend (and for the
// headless runner's script): opened without ever waiting, only regular files,
// and never more than a fixed size, so that a FIFO, a device, a directory or a
// huge file named like a texture or a clip is a file that cannot be read
// rather than a hang or an unbounded read. The system's calls are in
// files_posix.cpp and files_windows.cpp.
#include <algorithm>
#include <new>
#include <string>

#include "platform/platform.h"
#include "platform/system_files.h"

namespace {

std::string LargerThan(std::size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

// Reads to the end or to one byte past the limit, whichever comes first; the
// size the system gave is only a hint (a file can grow, and /proc reports 0).
FileRead ReadAll(SystemFile file, std::size_t sizeHint, std::size_t maxBytes,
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
            const std::int64_t n =
                ReadSome(file, bytes.data() + bytesRead, bytes.size() - bytesRead, why);
            if (n < 0) {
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
    std::string why;
    const SystemFile file = OpenWithoutWaiting(fileName, why);
    if (!file.open) {
        return false;
    }
    CloseFile(file);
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
    const SystemFile file = OpenWithoutWaiting(fileName, why);
    if (!file.open) {
        return FileRead::Unreadable;
    }
    FileFacts facts;
    FileRead result = FileRead::Unreadable;
    if (!TellFile(file, facts, why)) {
        // why says it
    } else if (!facts.regular) {
        why = "not a regular file";
    } else if (facts.size > maxBytes) {
        why = LargerThan(maxBytes);
    } else {
        result = ReadAll(file, static_cast<std::size_t>(facts.size), maxBytes, bytes, why);
    }
    CloseFile(file);
    return result;
}
