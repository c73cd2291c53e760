// The running executable on Windows: the module the process was started from,
// by its wide name, so that a folder the code page cannot spell is still found.
#include <windows.h>

#include <string>

#include "platform/running_executable.h"

std::filesystem::path RunningExecutable() {
    // A path may be longer than MAX_PATH; the call says so by filling the buffer.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        if (name.size() >= 32768) {  // the longest path Windows has
            return {};
        }
        name.resize(name.size() * 2);
    }
}
