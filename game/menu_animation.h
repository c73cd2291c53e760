// The menu's highlight animation: the two buttons cross-fade toward the
// selected one, and a red glow swings over the selected button.
#pragma once

// Advances the six animation values of the menu group by one step. Changes
// nothing when neither button is selected.
void StepMenuAnimation();
