// The rally step: one frame of play, from the fading flashes to the computer's
// paddle.
#pragma once

// Advances the rally by one step. Called once per frame while the menu is down.
void StepRally();
