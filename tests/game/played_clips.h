// The clips the rules asked for, recorded by the rule tests' own PlayClip in
// place of the program's, one line each as the headless log writes them.
#pragma once

#include <string>
#include <vector>

// Every clip asked for since the last clear: "sound \"tennis.wav\" async".
std::vector<std::string>& PlayedClips();
