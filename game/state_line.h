// One line of text holding every number and flag of GameState, for traces.
#pragma once

#include <string>

// " name=value" for each field but keyDown, quadric and textures, in the
// record's order: floats as %.9g (enough to read back the exact value),
// flags as 0 or 1.
std::string FormatStateFields();
