// Makes every texture, clip and the icon in memory, in the order the game loads them.
#pragma once

#include "assets.h"
#include "text_mask.h"

Assets BuildAssets(Font& font);
