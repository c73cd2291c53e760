// What each operating system's file layer (files_posix.cpp, files_windows.cpp)
// gives the data-file reading they share (files.cpp): a file opened without
// ever waiting, what kind of file it is, and plain reads from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// An open file: a descriptor, or a HANDLE's bits.
struct SystemFile {
    std::intptr_t handle = 0;
    bool open = false;
};

// Opens `fileName` for reading without waiting on a FIFO, a pipe or a device;
// when it cannot, the file is not open and `why` is the system's error text.
SystemFile OpenWithoutWaiting(const char* fileName, std::string& why);

struct FileFacts {
    bool regular = false;
    std::uint64_t size = 0;  // as the system reports it: only a hint
};
// What the open file is; false, with `why`, when the system cannot tell.
bool TellFile(SystemFile file, FileFacts& facts, std::string& why);

// Reads at most `count` bytes: how many were read (0 at the end of the file),
// or -1 with `why`.
std::int64_t ReadSome(SystemFile file, std::uint8_t* into, std::size_t count, std::string& why);

void CloseFile(SystemFile file);
