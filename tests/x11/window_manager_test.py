#!/usr/bin/env python3
"""The game under a real window manager (openbox, started here), which moves
the focus to each box and frames each window.

Usage: window_manager_test.py PLIMSETT SCENARIO, under an X server of its own
(with-x-server.sh: xorg-dummy for box-fullscreen, xvfb for box-windowed). A
texture the reader cannot decode brings its "Error" box while the game window
is up and loading; once the box is answered with Enter, the game window is
viewable (not iconic), has the focus, and in fullscreen the display is in
800 x 600 again; keys then reach the game without any window being focused
by hand: Down and Enter choose Exit, status 0.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from desktop import TIMEOUT, fail, start, wait_exit, wait_for, x_display, xdotool, title
from desktop_test import current_mode

BAD_TEXTURE = "wood4.bmp"
READING = 1.0  # seconds a box stays up before the player answers
ICONIC = 3  # WM_STATE's state of a minimised window


def start_window_manager(d):
    """Starts openbox and waits until it manages the screen."""
    from Xlib import X
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
    deadline = time.monotonic() + TIMEOUT
    while d.screen().root.get_full_property(check, X.AnyPropertyType) is None:
        if manager.poll() is not None or time.monotonic() > deadline:
            manager.kill()
            sys.exit("FAIL: openbox did not start")
        time.sleep(0.05)
    return manager


def managed_windows(d):
    """The client windows the window manager lists (under their frames)."""
    from Xlib import X
    listed = d.screen().root.get_full_property(d.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
    return [d.create_resource_object("window", wid) for wid in (listed.value if listed else [])]


def viewable(d, name):
    from Xlib import X, error
    found = []
    for window in managed_windows(d):
        try:
            if title(d, window) == name and window.get_attributes().map_state == X.IsViewable:
                found.append(window)
        except error.XError:
            pass  # gone while we looked
    return found


def one_viewable(d, game, name):
    return wait_for(game, f'the window "{name}"',
                    lambda: (lambda w: w[0] if len(w) == 1 else None)(viewable(d, name)))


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
    box = one_viewable(d, game, caption)
    if focus_directly:
        xdotool("windowfocus", "--sync", str(box.id))
    else:
        wait_for(game, f'the box "{caption}" to have the focus',
                 lambda: True if active_window(d) == box.id else None)
    time.sleep(READING)
    xdotool("keydown", key, "sleep", "0.1", "keyup", key)
    wait_for(game, f'the box "{caption}" to go', lambda: None if viewable(d, caption) else True)


def box_over_game(plimsett, fullscreen):
    """Both ways of answering, each in a run of its own."""
    d = x_display()
    manager = start_window_manager(d)
    try:
        for focus_directly in (False, True):
            one_box(d, plimsett, fullscreen, focus_directly)
    finally:
        manager.kill()
        manager.wait()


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
        window = one_viewable(d, game, "Plimsett")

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


SCENARIOS = {
    "box-fullscreen": lambda plimsett: box_over_game(plimsett, True),
    "box-windowed": lambda plimsett: box_over_game(plimsett, False),
}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in SCENARIOS:
        sys.exit(f"usage: {sys.argv[0]} PLIMSETT {{{','.join(SCENARIOS)}}}")
    SCENARIOS[sys.argv[2]](sys.argv[1])
    print("PASS")
