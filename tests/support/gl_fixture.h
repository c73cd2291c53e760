// A test fixture with a real OpenGL context: the scripted backend's window,
// device context, pixel format and offscreen EGL context acquired in the
// game's order and released in reverse, with a fresh gameState each test.
#pragma once

#include <gtest/gtest.h>

#include "platform/platform.h"

class GlContextTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    WindowHandle window = nullptr;
    DeviceContext* deviceContext = nullptr;
    RenderingContext* renderingContext = nullptr;
};
