// The echoed log's stream on POSIX: written as it is already.
#include "platform/scripted/scripted_backend.h"

void WriteLinesUnchanged(std::FILE*) {}
