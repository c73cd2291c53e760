// The echoed log's stream on POSIX: written as it is already, and known by
// its device and inode whatever name a dump gives it.
#include <sys/stat.h>

#include "platform/scripted/scripted_backend.h"

void WriteLinesUnchanged(std::FILE*) {}

bool IsLogFile(const struct stat& file) {
    struct stat log {};
    return scripted.echo != nullptr && fstat(fileno(scripted.echo), &log) == 0 &&
           log.st_dev == file.st_dev && log.st_ino == file.st_ino;
}

bool NamesLogFile(const std::string& path) {
    struct stat target {};
    return stat(path.c_str(), &target) == 0 && IsLogFile(target);
}
