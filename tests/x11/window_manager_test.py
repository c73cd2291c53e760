#!/usr/bin/env python3
"""The game under a real window manager (openbox, started here), which moves
the focus to each box and frames each window; and the keys as the focus moves,
with and without one.

Usage: window_manager_test.py PLIMSETT SCENARIO, under an X server of its own
(with-x-server.sh: xorg-dummy for box-fullscreen, xvfb for the others). A
texture the reader cannot decode brings its "Error" box while the game window
is up and loading; once the box is answered with Enter, the game window is
viewable (not iconic), has the focus, and in fullscreen the display is in
800 x 600 again; keys then reach the game without any window being focused
by hand: Down and Enter choose Exit, status 0.
"""

import os
import shutil
import sys
import tempfile
import time

from desktop import (HOLD, answer_box, current_mode, fail, focus, one_window, openbox,
                     other_window, shown_windows, start, wait_exit, wait_for, x_display, xdotool)
from scenarios import XORG, Scenario, chosen


BAD_TEXTURE = "wood4.bmp"
READING = 1.0  # seconds a box stays up before the player answers
ICONIC = 3  # WM_STATE's state of a minimised window


def wm_state(d, window):
    from Xlib import X
    prop = window.get_full_property(d.intern_atom("WM_STATE"), X.AnyPropertyType)
    return prop.value[0] if prop is not None else None


def active_window(d):
    from Xlib import X
    prop = d.screen().root.get_full_property(d.intern_atom("_NET_ACTIVE_WINDOW"), X.AnyPropertyType)
    return prop.value[0] if prop is not None and prop.value else None


def answer(d, game, caption, key, focus_directly=False):
    """Presses the key in the box once the window manager has given it the
    focus, as it does to a new window; or first sets the focus on the box
    directly, as a click can, behind the window manager's back."""
    box = one_window(d, game, caption)
    if focus_directly:
        xdotool("windowfocus", "--sync", str(box.id))
    else:
        wait_for(game, f'the box "{caption}" to have the focus',
                 lambda: True if active_window(d) == box.id else None)
    time.sleep(READING)
    xdotool("keydown", key, "sleep", "0.1", "keyup", key)
    wait_for(game, f'the box "{caption}" to go',
             lambda: None if shown_windows(d, caption) else True)


def box_over_game(plimsett, fullscreen):
    """Both ways of answering, each in a run of its own."""
    d = x_display()
    with openbox():
        for focus_directly in (False, True):
            one_box(d, plimsett, fullscreen, focus_directly)


def one_box(d, plimsett, fullscreen, focus_directly):
    """Run from the data folder: the game plays a copy of it with one bad texture."""
    from Xlib import X
    desktop_mode = current_mode()
    folder = tempfile.mkdtemp()
    try:
        # A copy of the data folder, started in, so the game stays there.
        shutil.copytree(os.getcwd(), folder, dirs_exist_ok=True)
        with open(os.path.join(folder, "texture", BAD_TEXTURE), "wb") as bad:
            bad.write(b"BM" + bytes(60))  # a file header and nothing a reader can use
        game = start(os.path.abspath(plimsett), cwd=folder)
        answer(d, game, "Start FullScreen?", "Return" if fullscreen else "Escape", focus_directly)
        answer(d, game, "Error", "Return", focus_directly)
        window = one_window(d, game, "Plimsett")

        def shown_and_focused():
            state = wm_state(d, window)
            mapped = window.get_attributes().map_state
            return True if mapped == X.IsViewable and state != ICONIC and active_window(d) == window.id \
                else None

        wait_for(game, "the game window shown and focused after the box", shown_and_focused)
        if fullscreen and current_mode() != "800x600":
            fail(f"the display is in {current_mode()} after the box, not 800x600", game)
        time.sleep(0.5)  # still so a moment later, once SDL has seen the focus change
        if window.get_attributes().map_state != X.IsViewable or wm_state(d, window) == ICONIC:
            fail("the game window went after the box", game)
        # To whichever window has the focus: the game's, as the window manager gave it.
        xdotool("keydown", "Down", "sleep", "0.3", "keyup", "Down", "sleep", "0.3",
                "keydown", "Return", "sleep", "0.3", "keyup", "Return")
        wait_exit(game)
        if current_mode() != desktop_mode:
            fail(f"the display is left in {current_mode()}, not {desktop_mode}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def keys_focus(plimsett):
    """Keys count only while the game window has the focus, and a focus change
    releases what was held. At start Play Again is highlighted; Down, pressed
    in the game and let go with the focus on another window, highlights Exit;
    Enter there does nothing. Back in the game, two more presses of Down come
    back to Exit (a Down left held would swallow the first), and Enter ends the
    game with status 0."""
    d = x_display()
    game = start(plimsett)
    answer_box(d, game, "Start FullScreen?", "Escape")
    window = one_window(d, game, "Plimsett")
    time.sleep(0.5)  # the menu drawn
    xdotool("windowfocus", "--sync", str(window.id), "keydown", "Down", "sleep", HOLD)
    other = other_window(d, "other")
    one_window(d, game, "other")
    focus(other)
    xdotool("keyup", "Down", "sleep", HOLD, "key", "--delay", "300", "Return", "sleep", HOLD)
    if game.poll() is not None:
        fail("Enter with the focus on another window reached the game", game)
    focus(window)
    xdotool("sleep", HOLD, "keydown", "Down", "sleep", HOLD, "keyup", "Down", "sleep", HOLD,
            "keydown", "Down", "sleep", HOLD, "keyup", "Down", "sleep", HOLD,
            "keydown", "Return", "sleep", HOLD, "keyup", "Return")
    wait_exit(game)
    other.destroy()
    d.flush()


def keys_focus_openbox(plimsett):
    with openbox():
        keys_focus(plimsett)


SCENARIOS = {
    "keys-focus": keys_focus,
    "keys-focus-openbox": keys_focus_openbox,
    "box-fullscreen": Scenario(lambda plimsett: box_over_game(plimsett, True), XORG, boxes=True),
    "box-windowed": Scenario(lambda plimsett: box_over_game(plimsett, False), boxes=True),
}

if __name__ == "__main__":
    scenario = chosen(SCENARIOS, "PLIMSETT")
    scenario(sys.argv[1])
    print("PASS")
