// Makes every texture, clip and the icon in memory, in the order the game loads them.
#include "tools/asset_build.h"

#include "game/data_files.h"
#include "tools/ball.h"
#include "tools/button_faces.h"
#include "tools/icon.h"
#include "tools/wood.h"

Assets BuildAssets(Font& font) {
    Assets assets;
    // One stain each for the player's (green) and the computer's (red) paddle.
    const Colour green{0.36, 0.80, 0.34};
    const Colour red{0.96, 0.32, 0.26};
    const int em = LabelEmHeight(font, "Play Again");
    assets.textures.push_back({TextureFileName(TextureSlot::Ball), PaintBlueGrain()});
    assets.textures.push_back({TextureFileName(TextureSlot::Floor), PaintFloorPlanks()});
    assets.textures.push_back({TextureFileName(TextureSlot::PlayerPaddle), PaintPaddleWood(green)});
    assets.textures.push_back({TextureFileName(TextureSlot::CpuPaddle), PaintPaddleWood(red)});
    assets.textures.push_back({TextureFileName(TextureSlot::Tunnel), PaintTunnelStaves()});
    assets.textures.push_back(
        {TextureFileName(TextureSlot::PlayAgain), PaintButtonFace(font, "Play Again", em)});
    assets.textures.push_back(
        {TextureFileName(TextureSlot::Exit), PaintButtonFace(font, "Exit", em)});
    assets.clips = SynthesiseClips();
    assets.icon = PaintIcon(kIconSize);
    for (int size : kThemeIconSizes) {
        assets.themeIcons.push_back(size == kIconSize ? assets.icon : PaintIcon(size));
    }
    return assets;
}
