// The recording's file on Windows: CreateFileA of a regular file only,
// WriteFile at its end, SetEndOfFile to cut it back.
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/recording_system.h"

namespace {

// Undoes the cast at the end of CreateRecording, which keeps the handle as a number so that the
// shared header needs no Windows type.
HANDLE AsHandle(RecordingHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

// Gives the system's words without their closing full stop and line break, so they fit inside a
// longer line: "Access is denied.\r\n" becomes "Access is denied". When FormatMessageA has no text
// its length is 0, and error 5 would read "error 5".
std::string SystemText(DWORD error) {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
    std::string said(text, length);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == '.')) {
        said.pop_back();
    }
    return said.empty() ? "error " + std::to_string(error) : said;
}

}  // namespace

RecordingHandle CreateRecording(const char* path, std::string& why) {
    const DWORD attributes = GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test
    // a missing file would be refused as a directory.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        why = "not a regular file";
        return kNoRecordingHandle;
    }
    // Others may read the file while the game holds it open, but not open it for writing.
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = SystemText(GetLastError());
        return kNoRecordingHandle;
    }
    // A device (NUL, CON, a pipe) opens too: only a file on a disk will do.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        why = "not a regular file";
        return kNoRecordingHandle;
    }
    return reinterpret_cast<RecordingHandle>(file);
}

bool WriteWhole(RecordingHandle file, const std::string& text, std::string& why) {
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD wrote = 0;
        // WriteFile counts in a 32-bit DWORD, so each call gets at most 1,048,576 bytes: 2,500,000
        // bytes go as two full chunks and one of 402,848.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1 << 20));
        if (!WriteFile(AsHandle(file), text.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
            why = SystemText(GetLastError());
            return false;
        }
        done += wrote;
    }
    return true;
}

void CutRecording(RecordingHandle file, std::uint64_t length) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(length);
    // SetEndOfFile cuts at the file pointer, so the pointer moves first; if that fails, the file
    // keeps its length rather than being cut elsewhere.
    if (SetFilePointerEx(AsHandle(file), at, nullptr, FILE_BEGIN)) {
        SetEndOfFile(AsHandle(file));
    }
}

void CloseRecording(RecordingHandle file) {
    CloseHandle(AsHandle(file));
}

long ThisProcess() {
    return static_cast<long>(GetCurrentProcessId());
}
