// The keyboard rules run once a frame: Escape toggles the menu, the arrows
// steer the paddle in play, Up/Down/Enter work the menu.
#pragma once

// True when the player has chosen Exit.
bool ApplyKeyboardRules();
