// Mesa's shader cache on Windows: nothing to keep quiet. Windows has no Mesa
// of its own, and under Wine the host's Mesa reads the Unix environment Wine
// was started with, which the program cannot change.
#include "platform/shader_cache.h"

void KeepShaderCacheQuiet() {}
