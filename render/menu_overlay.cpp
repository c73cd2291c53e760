// Stand-in until the menu overlay lands.
#include "render/menu_overlay.h"

void DrawMenuOverlay() {}
