// Stand-in until the scene drawing lands.
#include "render/scene.h"

void RunFrame() {}
