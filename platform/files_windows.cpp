// The data-file layer's system calls on Windows. Names are UTF-8, opened as
// wide names. Nothing here waits: CreateFileW returns at once for a pipe (busy
// or not) and a device, GetFileType and the file's attributes then tell a
// regular file from them and from a directory, and only a regular file on a
// disk is ever read.
#include <windows.h>

#include <string>

#include "platform/system_files.h"

namespace {

HANDLE HandleOf(SystemFile file) {
    return reinterpret_cast<HANDLE>(file.handle);
}

// The system's own words for an error, as UTF-8, without the closing full stop.
std::string ErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string utf8;
    if (length > 0) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr,
                                              0, nullptr, nullptr);
        utf8.resize(static_cast<std::size_t>(bytes));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), bytes, nullptr,
                            nullptr);
    }
    LocalFree(text);
    while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ' ||
                             utf8.back() == '.')) {
        utf8.pop_back();
    }
    return utf8.empty() ? "error " + std::to_string(error) : utf8;
}

bool WideName(const char* fileName, std::wstring& wide) {
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, fileName, -1, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, fileName, -1, wide.data(), length);
    wide.pop_back();  // the terminating null, which std::wstring keeps itself
    return true;
}

}  // namespace

SystemFile OpenWithoutWaiting(const char* fileName, std::string& why) {
    std::wstring name;
    if (fileName == nullptr || !WideName(fileName, name)) {
        why = ErrorText(ERROR_INVALID_NAME);
        return {};
    }
    // No "insert a disk" box for an empty drive: the open fails at once instead.
    DWORD oldMode = 0;
    const bool modeSet = SetThreadErrorMode(SEM_FAILCRITICALERRORS, &oldMode) != 0;
    // Shared every way, so that a file another program has open (an editor, the
    // asset tool) is still read. FILE_FLAG_BACKUP_SEMANTICS opens a directory
    // too, as open(2) does, so that it is refused as not a regular file.
    const HANDLE handle = CreateFileW(
        name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    const DWORD error = GetLastError();
    if (modeSet) {
        SetThreadErrorMode(oldMode, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        why = ErrorText(error);
        return {};
    }
    return {.handle = reinterpret_cast<std::intptr_t>(handle), .open = true};
}

bool TellFile(SystemFile file, FileFacts& facts, std::string& why) {
    // A pipe, a console or another character device is no disk file; nothing
    // more is asked of it, since a question to some of them can wait.
    if (GetFileType(HandleOf(file)) != FILE_TYPE_DISK) {
        facts.regular = false;
        return true;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(HandleOf(file), &information)) {
        why = ErrorText(GetLastError());
        return false;
    }
    facts.regular =
        (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    facts.size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    return true;
}

std::int64_t ReadSome(SystemFile file, std::uint8_t* into, std::size_t count, std::string& why) {
    // ReadFile counts in 32 bits; the caller reads again for the rest.
    const DWORD wanted = count > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(count);
    DWORD got = 0;
    if (!ReadFile(HandleOf(file), into, wanted, &got, nullptr)) {
        why = ErrorText(GetLastError());
        return -1;
    }
    return got;
}

void CloseFile(SystemFile file) {
    CloseHandle(HandleOf(file));
}
