// Makes every texture, clip and the icon in memory, in the order the game loads them.
#pragma once

#include "tools/assets.h"
#include "tools/text_mask.h"

Assets BuildAssets(Font& font);
