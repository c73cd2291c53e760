// The three woods of the scene: the floor's planks, the tunnel's staves and the paddles' wood.
#pragma once

#include "tools/image.h"

// "wood5.bmp": pale oak planks running the length of the floor, with seams and butt joints.
Image PaintFloorPlanks();

// "wood4.bmp": reddish cherry staves running along the tunnel; wraps round without a seam.
Image PaintTunnelStaves();

// "wood2_green.bmp" / "wood2_red.bmp": one fine-ringed wood under a coloured stain.
Image PaintPaddleWood(Colour stain);
