// The fixture of the in-process scene tests: the game's window as
// OpenGameWindow leaves it, on a real offscreen context.
#pragma once

#include "render/renderer_setup.h"
#include "tests/scene/frame_image.h"
#include "tests/scene/screen_point.h"
#include "tests/support/gl_fixture.h"

// Projection set, renderer set up from the data folder's textures.
class SceneFrame : public GlContextTest {
  protected:
    void SetUp() override {
        GlContextTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ResizeView(kFrameWidth, kFrameHeight);
        ASSERT_TRUE(SetupRenderer());
    }

    static FrameImage Read() { return ReadGlFrame(kFrameWidth, kFrameHeight); }
};
