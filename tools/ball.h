// "BlueGrain.bmp": the ball's skin, a blue-stained swirling grain that wraps round the sphere.
#pragma once

#include "tools/image.h"

Image PaintBlueGrain();
