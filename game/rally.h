// The rally step: one frame of play, from the fading flashes to the computer's
// paddle, and the absolute value that the rules of play measure sizes with.
#pragma once

// Advances the rally by one step. Called once per frame while the menu is down.
void StepRally();

// The size of a single-precision value, in double precision: the value negated
// when it is below 0, otherwise the value as it is.
double AbsF(float value);
