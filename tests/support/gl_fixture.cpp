// GlContextTest: a context as OpenGameWindow makes one (16-bit colour, 16-bit
// depth, double-buffered), without running the game.
#include "tests/support/gl_fixture.h"

#include <GL/glu.h>

#include <string>

#include "game/game_state.h"
#include "tests/support/run_game.h"

void GlContextTest::SetUp() {
    ASSERT_TRUE(ResetScriptedLog());
    gameState = GameState{};

    WindowClass windowClass;
    windowClass.name = "OpenGL";
    windowClass.procedure = DefaultWindowProcedure;
    ASSERT_TRUE(RegisterWindowClass(windowClass));
    WindowRequest request;
    request.className = windowClass.name;
    request.title = "Plimsett";
    request.width = 800;
    request.height = 600;
    window = CreatePlatformWindow(request);
    ASSERT_NE(window, nullptr);
    deviceContext = GetDeviceContext(window);
    ASSERT_NE(deviceContext, nullptr);
    PixelFormatRequest format;
    format.colourBits = 16;
    format.depthBits = 16;
    ASSERT_TRUE(ApplyPixelFormat(deviceContext, FindPixelFormat(deviceContext, format), format));
    renderingContext = CreateRenderingContext(deviceContext);
    ASSERT_NE(renderingContext, nullptr);
    ASSERT_TRUE(MakeContextCurrent(deviceContext, renderingContext));
}

void GlContextTest::TearDown() {
    // The game keeps its quadric to the end; a test lets go of it with its context.
    if (gameState.quadric != nullptr) {
        gluDeleteQuadric(gameState.quadric);
        gameState.quadric = nullptr;
    }
    if (renderingContext != nullptr) {
        DetachCurrentContext();
        DeleteRenderingContext(renderingContext);
    }
    if (deviceContext != nullptr) {
        ReleaseDeviceContext(window, deviceContext);
    }
    if (window != nullptr) {
        DestroyPlatformWindow(window);
    }
}
