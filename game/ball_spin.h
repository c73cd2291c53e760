// The ball's spin: two turning rates that follow its velocity, and the angles
// the scene draws it at.
#pragma once

// Turns the ball by one frame. Called once per frame, after the drawing,
// whether the menu is up or not.
void UpdateBallSpin();
