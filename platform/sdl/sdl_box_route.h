// Which of SDL's boxes a box becomes (BoxRoute, in
// platform/linux_desktop/box_children.h), chosen from the desktop the game
// plays on.
#pragma once

#include "platform/linux_desktop/box_children.h"

// Boxes follow the desktop the game plays on.
BoxRoute ChooseBoxRoute();
// After a box: true when its route was zenity and the Wayland display it
// showed on answers no more (the compositor has gone, taking zenity along).
bool BoxDisplayLost(BoxRoute route);
