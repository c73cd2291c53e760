// LoadImageFile's silent existence test, and LoadTextures on a real context:
// the slots in order, each texture's pixels and filters, missing and unreadable
// files, and the whole folder missing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data_files.h"
#include "game/game_state.h"
#include "render/textures.h"
#include "tests/support/box_log.h"
#include "tests/support/data_folder.h"
#include "tests/support/dib_fixtures.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/run_game.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// 2 x 2 and 24-bit, so each packed row is 6 bytes: not a multiple of 4. The
// first pixel tells the slots apart.
DibFixture SlotPicture(std::size_t slot) {
    DibFixture f;
    f.width = 2;
    f.height = 2;
    // Each slot adds 0x10 to the red of the first pixel: slot 0 gives 0x0000FF and slot 3 gives
    // 0x3000FF. This stays within the red byte up to slot 15.
    f.pixels = {0x0000FF + static_cast<std::uint32_t>(slot) * 0x100000, 0x00FF00, 0xFF0000,
                0xFFFFFF};
    return f;
}

// The name must be spelled as in kTextureFiles, folder included; one that matches no slot leaves
// nothing out.
void WriteAllBut(const ScopedDataFolder& data, const std::string& left_out) {
    for (std::size_t slot = 0; slot < kTextureSlotCount; ++slot) {
        if (kTextureFiles[slot] != left_out) {
            data.Write(kTextureFiles[slot], BuildDib(SlotPicture(slot)));
        }
    }
}

// Leaves the texture bound, and the filter and mipmap queries of the caller rely on that.
Bytes TextureLevel0(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    Bytes texels(static_cast<std::size_t>(width * height * 3));
    // With the default alignment of 4, each 6-byte row would take up 8 bytes. The second row would
    // then start at byte 8 and run past the end of the 12-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

TEST(LoadImageFile, NullNameOrMissingFileGivesNoneWithoutABox) {
    const ScopedDataFolder data;
    ASSERT_TRUE(ResetScriptedLog());
    EXPECT_EQ(LoadImageFile(nullptr), nullptr);
    // ReadDibFile shows a box for a missing file, so silence here means that the existence test
    // comes first and the reader is not reached.
    EXPECT_EQ(LoadImageFile("texture/wood5.bmp"), nullptr);
    EXPECT_TRUE(LoggedBoxes().empty());
}

using LoadTexturesTest = GlContextTest;

TEST_F(LoadTexturesTest, AllSevenGiveDistinctMipmappedTexturesInSlotOrder) {
    const ScopedDataFolder data;
    WriteAllBut(data, "");
    ASSERT_TRUE(LoadTextures());
    EXPECT_TRUE(LoggedBoxes().empty());
    for (std::size_t slot = 0; slot < kTextureSlotCount; ++slot) {
        const GLuint name = gameState.textures[slot];
        ASSERT_NE(name, 0u) << kTextureFiles[slot];
        // Comparing with the earlier slots is enough: by the last slot every pair has been
        // compared once.
        for (std::size_t other = 0; other < slot; ++other) {
            EXPECT_NE(gameState.textures[other], name);
        }
        DibError decodeError = DibError::None;
        const Bytes file = BuildDib(SlotPicture(slot));
        // The expected pixels come from the reader's own output for the same bytes. Its rows run
        // from the bottom up, which is also the order in which OpenGL returns them.
        const auto picture = DecodeDib(file.data(), file.size(), decodeError);
        ASSERT_NE(picture, nullptr);
        // Rows that are not a multiple of 4 bytes long still arrive whole.
        EXPECT_EQ(TextureLevel0(name), picture->pixels) << kTextureFiles[slot];
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR_MIPMAP_NEAREST);
        GLint smallest = 0;
        // Level 1 of a 2 x 2 texture is 1 x 1 and ends the chain. A level that was not made would
        // report a width of 0, and the mipmap filter needs the chain complete.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &smallest);
        EXPECT_EQ(smallest, 1) << "the mipmap chain down to 1 x 1";
    }
}

TEST_F(LoadTexturesTest, OneMissingFileLeavesItsSlotAtZeroWithoutABox) {
    const ScopedDataFolder data;
    WriteAllBut(data, "texture/wood5.bmp");
    // A missing picture does not make the load fail as long as others are found.
    EXPECT_TRUE(LoadTextures());
    EXPECT_TRUE(LoggedBoxes().empty());
    for (std::size_t slot = 0; slot < kTextureSlotCount; ++slot) {
        // Floor is the slot that uses the file left out above. Its place stays empty, and the
        // later textures do not move up.
        if (static_cast<TextureSlot>(slot) == TextureSlot::Floor) {
            EXPECT_EQ(gameState.textures[slot], 0u);
        } else {
            EXPECT_NE(gameState.textures[slot], 0u) << kTextureFiles[slot];
        }
    }
}

TEST_F(LoadTexturesTest, MissingFolderLoadsNothingAndShowsNoBox) {
    const ScopedDataFolder data;
    // With nothing loaded the result is false, unlike the case of a single missing file.
    EXPECT_FALSE(LoadTextures());
    EXPECT_TRUE(LoggedBoxes().empty());
    for (GLuint name : gameState.textures) {
        EXPECT_EQ(name, 0u);
    }
}

TEST_F(LoadTexturesTest, EmptyFileShowsTheOpenBoxWithItsNameAndLoadingGoesOn) {
    const ScopedDataFolder data;
    WriteAllBut(data, "texture/Exit.bmp");
    // Unlike a missing file, an empty one passes the existence test and reaches the reader, which
    // refuses it with a box.
    data.Write("texture/Exit.bmp", {});
    EXPECT_TRUE(LoadTextures());
    EXPECT_EQ(LoggedBoxes(), std::vector<std::string>{
                                 ReadErrorBox("Failed to open DIB file texture/Exit.bmp.\n")});
    EXPECT_EQ(TextureOf(TextureSlot::Exit), 0u);
    // Another slot still has its texture, so the refusal did not end the loading.
    EXPECT_NE(TextureOf(TextureSlot::PlayAgain), 0u);
}

}  // namespace
