// PlayClip: the game's clips played by file name through the platform's wave
// sound service.
#include "game/sound.h"

#include "platform/platform.h"

void PlayClip(Clip clip, ClipMode mode) {
    PlayWaveFile(ClipFileName(clip), mode == ClipMode::Sync ? SoundMode::Sync : SoundMode::Async);
}
