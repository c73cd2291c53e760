// PlayClip: the game's clips played by file name through the platform's wave
// sound service, which is told their names beforehand.
#include "game/sound.h"

#include "platform/platform.h"
#include "platform/program_entry.h"

WaveFiles ProgramWaveFiles() {
    return {kClipFiles.data(), kClipFiles.size()};
}

void PlayClip(Clip clip, ClipMode mode) {
    PlayWaveFile(ClipFileName(clip), mode == ClipMode::Sync ? SoundMode::Sync : SoundMode::Async);
}
