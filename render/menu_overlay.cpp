// The menu drawn over the scene: Play Again above Exit, each its texture at the
// button's alpha under a red-tinted glow layer, on a plane 10 units ahead.
// It only draws: the animation is stepped by the frame (app/frame.cpp).
#include "render/menu_overlay.h"

#include <GL/gl.h>

#include "game/game_state.h"

namespace {

// A button 3 wide and 1 high, centred left to right, between these heights in
// the overlay's plane.
struct ButtonSpan {
    float bottom;
    float top;
};

constexpr ButtonSpan kPlayAgainSpan = {0.5f, 1.5f};
constexpr ButtonSpan kExitSpan = {-0.5f, 0.5f};

// One triangle strip; t = 1 at the top and s = 1 at the right, so the image
// (stored bottom row first) stands upright and unmirrored.
void DrawButtonStrip(ButtonSpan span) {
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.5f, span.top, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.5f, span.bottom, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.5f, span.top, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.5f, span.bottom, 0.0f);
    glEnd();
}

// The button at its alpha, then the same texture again as its glow layer.
void DrawButton(ButtonSpan span, float alpha, float glow) {
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    DrawButtonStrip(span);
    glColor4f(glow, 0.5f, 0.5f, 0.5f);
    DrawButtonStrip(span);
}

}  // namespace

void DrawMenuButtons() {
    const GameState& s = gameState;
    // Translucent and on top of everything. The next frame's tunnel inherits
    // this blending and depth state; lighting and fog are left as they are.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -10.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, TextureOf(TextureSlot::PlayAgain));
    DrawButton(kPlayAgainSpan, s.playAgainAlpha, s.playAgainGlow);
    glBindTexture(GL_TEXTURE_2D, TextureOf(TextureSlot::Exit));
    DrawButton(kExitSpan, s.exitAlpha, s.exitGlow);
}
