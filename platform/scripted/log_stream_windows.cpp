// The echoed log's stream on Windows: binary, so that its lines end in a line
// feed alone, byte for byte the Linux build's log, rather than CR LF; and
// known by its volume and file index, which stat does not give here (its
// inode is always 0), whatever name a dump gives it.
#include <windows.h>
// io.h and fcntl.h after windows.h, as the C runtime's own headers.
#include <fcntl.h>
#include <io.h>

#include "platform/scripted/scripted_backend.h"

namespace {

bool IdentityOf(HANDLE file, BY_HANDLE_FILE_INFORMATION& identity) {
    return file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(file, &identity);
}

}  // namespace

void WriteLinesUnchanged(std::FILE* stream) {
    std::fflush(stream);
    _setmode(_fileno(stream), _O_BINARY);
}

bool NamesLogFile(const std::string& path) {
    BY_HANDLE_FILE_INFORMATION log{};
    if (scripted.echo == nullptr ||
        !IdentityOf(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(scripted.echo))), log)) {
        // Not a file on a disk, or one whose identity its handle will not give
        // (under Wine, a standard output the Unix shell redirected): not known.
        return false;
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    std::wstring name(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, name.data(), length);
    // Opened for no access at all: only its identity is asked for.
    const HANDLE file =
        CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION target{};
    const bool same =
        IdentityOf(file, target) && target.dwVolumeSerialNumber == log.dwVolumeSerialNumber &&
        target.nFileIndexHigh == log.nFileIndexHigh && target.nFileIndexLow == log.nFileIndexLow;
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    return same;
}
