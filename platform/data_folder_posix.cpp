// The running executable on Linux: the kernel's own record of it.
#include <limits.h>
#include <unistd.h>

#include <string>

#include "platform/running_executable.h"

// /proc/self/exe has symbolic links resolved: a link in PATH or a relative
// start still leads to the real install. Read with readlink itself:
// std::filesystem::read_symlink here left LeakSanitizer's exit-time tracer
// crashing after long headless runs.
std::filesystem::path RunningExecutable() {
    std::string executable(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", executable.data(), executable.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= executable.size()) {
        return {};
    }
    executable.resize(static_cast<std::size_t>(length));
    return executable;
}
