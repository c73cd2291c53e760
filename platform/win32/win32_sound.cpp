// Wave sounds on Win32: PlaySoundA with the file name alone, played to its
// end (SND_SYNC) or in the background (SND_ASYNC); a new clip replaces one
// still playing. Where the file cannot be played the system may play its own
// default sound instead, as Windows programs that ask for no other do.
#include <windows.h>
// mmsystem.h needs windows.h before it.
#include <mmsystem.h>

#include "platform/platform.h"

void PlayWaveFile(const char* fileName, SoundMode mode) {
    PlaySoundA(fileName, nullptr, mode == SoundMode::Sync ? SND_SYNC : SND_ASYNC);
}
