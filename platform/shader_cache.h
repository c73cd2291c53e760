// Mesa's shader cache, kept from printing: where the folder Mesa would cache
// in cannot be used, Mesa says so on standard error at the first GL context
// and goes on without a cache. The same for both programs.
#pragma once

// Looks at the folder Mesa will take, as Mesa takes it, and where it can
// neither be used nor made turns the cache off (MESA_SHADER_CACHE_DISABLE),
// which is what Mesa would then do itself. A folder that works stays the
// player's. Before any thread, as it may set the environment.
void KeepShaderCacheQuiet();
