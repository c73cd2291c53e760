// Frame dumps on Windows: none. Debian has no mingw build of libpng, so a
// dump the script asks for is logged as failed, and the rest of the log is
// the Linux build's.
#include "platform/scripted/scripted_backend.h"

bool WriteFramePng(const std::string&, int, int) {
    return false;
}
