// Hostile files made in place, the places to make them, and the peak resident
// size as /proc tells it.
#include "tests/support/hostile_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/support/dib_fixtures.h"

// Puts things on disk that cannot be read like an ordinary small file, and asks the system what a
// test needs to judge the outcome. PlaceFolder gives the base folder, empty when the place is
// missing, and PutHostileFile creates the chosen kind at a path, reporting failure as false.
// ResetPeakResident belongs before the measured work and PeakResidentBytes after it, since both
// act on one mark kept for the whole process.
void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.name;
}

void PrintTo(const FolderPlace& place, std::ostream* out) {
    *out << place.name;
}

bool PutHostileFile(const std::filesystem::path& path, FileKind kind) {
    std::error_code error;
    // The error is not looked at here: without the parent folder the step below fails as well and
    // gives false.
    std::filesystem::create_directories(path.parent_path(), error);
    switch (kind) {
        case FileKind::Directory:
            return std::filesystem::create_directory(path, error);
        case FileKind::Fifo:
            return mkfifo(path.c_str(), 0600) == 0;
        case FileKind::DevZero:
            std::filesystem::create_symlink("/dev/zero", path, error);
            return !error;
        case FileKind::Sparse2Gb: {
            // A hole: costs no disk and no memory, reads as 2 GB of zeros.
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const bool sized = fd >= 0 && ftruncate(fd, off_t{1} << 31) == 0;
            if (fd >= 0) {
                close(fd);
            }
            return sized;
        }
    }
    return false;
}

std::filesystem::path PlaceFolder(const FolderPlace& place) {
    const std::filesystem::path base = place.base[0] == '\0' ? PLIMSETT_BUILD_DIR : place.base;
    std::error_code error;
    return std::filesystem::is_directory(base, error) ? base : std::filesystem::path();
}

std::string FileSystemName(const std::filesystem::path& path) {
    struct statfs status {};
    if (statfs(path.c_str(), &status) != 0) {
        return "unknown";
    }
    // ext2 and ext3 share 0xEF53, so they are named ext4 too.
    switch (static_cast<unsigned long>(status.f_type)) {
        case 0xEF53:
            return "ext4";
        case 0x01021994:
            return "tmpfs";
        default: {
            std::ostringstream out;
            out << "0x" << std::hex << status.f_type;
            return out.str();
        }
    }
}

std::vector<std::uint8_t> RunLengthEndOnly(std::int32_t width, std::int32_t height) {
    return BuildDib(DibFixture{.width = width,
                               .height = height,
                               .bitCount = 8,
                               .compression = kRle8,
                               .usedColours = 1,
                               .palette = {0x336699},
                               .pixelBytes = {0, 1}});
}

void ResetPeakResident() {
    // Writing 5 lowers VmHWM to the current size. The temporary stream is flushed and closed at
    // the end of this statement, so the reset is done before the function returns.
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::uint64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // The label is six characters long; stoull skips the blanks after it and stops at the
            // unit, so "VmHWM: 2048 kB" gives 2097152.
            return std::stoull(line.substr(6)) * 1024;  // given in kB
        }
    }
    // Zero means that no such line was found, not that the peak was small.
    return 0;
}
