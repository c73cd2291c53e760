// PlayClip for the rule tests: records the clip instead of playing it, so the
// rules are tested without a backend.
#include "tests/game/played_clips.h"

#include "game/sound.h"

std::vector<std::string>& PlayedClips() {
    static std::vector<std::string> played;
    return played;
}

void PlayClip(Clip clip, ClipMode mode) {
    PlayedClips().push_back(std::string("sound \"") + ClipFileName(clip) + "\"" +
                            (mode == ClipMode::Sync ? " sync" : " async"));
}
