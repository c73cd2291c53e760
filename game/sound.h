// The sounds the game makes: which clip, and whether the game waits for its
// end. The rules only ask; app/ plays the clip through the platform, so game/
// needs no backend to build, link or test.
#pragma once

#include "game/data_files.h"

enum class ClipMode {
    Sync,   // returns when the clip has ended: the whole program waits
    Async,  // returns at once; the clip plays on
};

// Plays the clip; one that cannot be played is silent. Defined by the program.
void PlayClip(Clip clip, ClipMode mode);
