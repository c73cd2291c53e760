// The echoed log's stream on Windows: binary, so that its lines end in a line
// feed alone, byte for byte the Linux build's log, rather than CR LF.
#include <fcntl.h>
#include <io.h>

#include "platform/scripted/scripted_backend.h"

void WriteLinesUnchanged(std::FILE* stream) {
    std::fflush(stream);
    _setmode(_fileno(stream), _O_BINARY);
}
