// Modal message boxes of the SDL backend: SDL's own boxes, answered with the
// mouse or the keyboard (Enter takes Yes or OK, Escape takes No or OK). Where
// no box can be shown, the caption and text go to standard error and the
// default button is taken, so that the game never waits on an unseen question.
// Once a quitting signal has come the box is ended, and no box is shown after it;
// a compositor lost under zenity's box ends the game as it does in play.
#include <SDL.h>

#include <cstdio>

#include "platform/linux_desktop/box_children.h"
#include "platform/linux_desktop/quitting_signals.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_box_focus.h"
#include "platform/sdl/sdl_box_route.h"
#include "platform/sdl/sdl_wayland.h"
#include "platform/wayland/compositor.h"
#include "platform/x11/box_settle.h"

namespace {

// SDL has no question icon; a question is information asking for an answer.
Uint32 IconFlags(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Question:
        case BoxIcon::Information:
            return SDL_MESSAGEBOX_INFORMATION;
        case BoxIcon::Exclamation:
            return SDL_MESSAGEBOX_WARNING;
        case BoxIcon::Stop:
            return SDL_MESSAGEBOX_ERROR;
        case BoxIcon::None:
            break;
    }
    return 0;
}

const char* AnswerName(BoxAnswer answer) {
    switch (answer) {
        case BoxAnswer::Yes:
            return "Yes";
        case BoxAnswer::No:
            return "No";
        case BoxAnswer::Ok:
            break;
    }
    return "OK";
}

}  // namespace

BoxAnswer ShowMessageBox(WindowHandle owner, const char* text, const char* caption,
                         BoxButtons buttons, BoxIcon icon) {
    const bool yesNo = buttons == BoxButtons::YesNo;
    const BoxAnswer defaultAnswer = yesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    // As Escape would answer: the player is leaving, nobody is asked any more.
    const BoxAnswer closedAnswer = yesNo ? BoxAnswer::No : BoxAnswer::Ok;
    if (QuitSignalled()) {
        return closedAnswer;
    }
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(BoxAnswer::Yes), "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(BoxAnswer::No), "No"},
    };
    const SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         static_cast<int>(BoxAnswer::Ok), "OK"},
    };

    SDL_MessageBoxData box{};
    box.flags = IconFlags(icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = IsBackendWindow(owner) ? owner->sdlWindow : nullptr;
    box.title = caption != nullptr ? caption : "";
    box.message = text != nullptr ? text : "";
    box.numbuttons = yesNo ? 2 : 1;
    box.buttons = yesNo ? yesNoButtons : okButton;

    int pressed = -1;
    KeepWindowThroughBox();
    const BoxRoute route = ChooseBoxRoute();
    BeginBoxChildren(route);
    const int shown = SDL_ShowMessageBox(&box, &pressed);
    EndBoxChildren();
    if (route == BoxRoute::X11) {
        WaitForBoxLetGo();  // before any window of the game's can get the box's id
    }
    // zenity ends with its compositor; the game then ends as it does in play,
    // not as if the player had closed the box.
    if (BoxDisplayLost(route)) {
        EndGameForLostCompositor();
    }
    ShowWindowAfterBox();
    if (QuitSignalled()) {
        return closedAnswer;
    }
    if (shown != 0) {
        std::fprintf(stderr, "%s: %s [%s]\n", box.title, box.message, AnswerName(defaultAnswer));
        return defaultAnswer;
    }
    if (pressed < 0) {
        return closedAnswer;  // closed without a button
    }
    return static_cast<BoxAnswer>(pressed);
}
