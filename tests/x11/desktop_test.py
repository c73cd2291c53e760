#!/usr/bin/env python3
"""The game on the real desktop backend, driven from outside like a player.

Usage: desktop_test.py PLIMSETT SCENARIO. Every scenario but no-display runs
under an X server of its own (with-xvfb.sh) with no window manager, and is
run from the game's data folder. Windows are found by their titles, keys are
sent with xdotool, and a close request is the WM_DELETE_WINDOW message a
window manager would send. Every wait polls until a deadline, so a slow
machine only takes longer.
"""

import os
import subprocess
import sys
import time

TIMEOUT = 60.0  # seconds for anything to happen
HOLD = "0.3"  # seconds a game key is held, long enough for a frame to see it


def fail(message, game=None):
    if game is not None:
        if game.poll() is None:
            game.kill()
        out, err = game.communicate()
        message += f"\n--- game stdout ---\n{out}\n--- game stderr ---\n{err}"
    sys.exit(f"FAIL: {message}")


def start(plimsett, env=None):
    return subprocess.Popen([plimsett], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, env=env)


def wait_exit(game):
    try:
        status = game.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        fail("the game did not end", game)
    if status != 0:
        fail(f"the game ended with status {status}", game)
    return game.communicate()


def wait_for(game, what, condition):
    """Polls `condition` until it gives something other than None."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = condition()
        if found is not None:
            return found
        if game.poll() is not None:
            fail(f"the game ended (status {game.returncode}) before {what}", game)
        time.sleep(0.05)
    fail(f"timed out waiting for {what}", game)


# ---- X11, through python3-xlib --------------------------------------------

def x_display():
    from Xlib import display
    return display.Display()


def title(d, window):
    for name, kind in (("_NET_WM_NAME", "UTF8_STRING"), ("WM_NAME", None)):
        prop = window.get_full_property(d.intern_atom(name), 0)
        if prop is not None and prop.value:
            value = prop.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else value
    return None


def shown_windows(d, name):
    """The mapped top-level windows titled `name` (no window manager: root's children)."""
    from Xlib import X, error
    found = []
    for window in d.screen().root.query_tree().children:
        try:
            if window.get_attributes().map_state == X.IsViewable and title(d, window) == name:
                found.append(window)
        except error.XError:
            pass  # gone while we looked
    return found


def one_window(d, game, name):
    def look():
        windows = shown_windows(d, name)
        return windows[0] if len(windows) == 1 else None
    return wait_for(game, f'the window "{name}"', look)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=TIMEOUT)


def answer_box(d, game, caption, key):
    """Finds the message box by its caption and answers it with one key."""
    box = one_window(d, game, caption)
    xdotool("windowfocus", str(box.id), "key", key)
    wait_for(game, f'the box "{caption}" to go', lambda: None if shown_windows(d, caption) else True)


def hold_keys(window, *keys):
    """Presses and releases each key in turn on the window, each held for a few frames."""
    args = ["windowfocus", str(window.id)]
    for key in keys:
        args += ["keydown", key, "sleep", HOLD, "keyup", key, "sleep", HOLD]
    xdotool(*args)


def request_close(d, window):
    from Xlib import X, protocol
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=0)
    d.flush()


def check_game_window(d, game, window):
    classes = window.get_wm_class()
    if classes is None or classes[1] != "OpenGL":
        fail(f"WM_CLASS is {classes}, not of class OpenGL", game)
    geometry = window.get_geometry()
    origin = window.translate_coords(d.screen().root, 0, 0)
    # No window manager, so no frame: the drawing area is the 800 x 600 asked for, at (0, 0).
    if (geometry.width, geometry.height) != (800, 600) or (-origin.x, -origin.y) != (0, 0):
        fail(f"window is {geometry.width}x{geometry.height} at {-origin.x},{-origin.y}", game)


# ---- Scenarios --------------------------------------------------------------

def window_and_keys(plimsett):
    """No to fullscreen; the window is right and answers keys. The menu starts up
    with Play Again highlighted: Escape hides it, Down then only steers, Escape
    shows it again, Down highlights Exit and Enter ends the game with status 0.
    Were any of the keys lost, Enter would resume play instead (a rally lasts
    seconds, far longer than the keys take)."""
    d = x_display()
    game = start(plimsett)
    answer_box(d, game, "Start FullScreen?", "Escape")
    window = one_window(d, game, "Plimsett")
    check_game_window(d, game, window)
    hold_keys(window, "Escape", "Down", "Escape")
    if game.poll() is not None:
        fail("the game ended before Enter", game)
    hold_keys(window, "Down", "Return")
    wait_exit(game)


def system_keys(plimsett):
    """Keys with Alt, and F10, are system keys that the game never sees: Alt+Escape
    leaves the menu up, so Down then highlights Exit and Enter ends the game."""
    d = x_display()
    game = start(plimsett)
    answer_box(d, game, "Start FullScreen?", "Escape")
    window = one_window(d, game, "Plimsett")
    hold_keys(window, "alt+Escape", "F10", "Down", "Return")
    wait_exit(game)


def alt_f4(plimsett):
    """Alt+F4 closes the window as desktops do, status 0."""
    d = x_display()
    game = start(plimsett)
    answer_box(d, game, "Start FullScreen?", "Escape")
    xdotool("windowfocus", str(one_window(d, game, "Plimsett").id), "key", "alt+F4")
    wait_exit(game)


def close_request(plimsett):
    """A close request from outside ends the game with status 0."""
    d = x_display()
    game = start(plimsett)
    answer_box(d, game, "Start FullScreen?", "Escape")
    request_close(d, one_window(d, game, "Plimsett"))
    wait_exit(game)


def fullscreen_fallback_yes(plimsett):
    """Yes to fullscreen on a display with no 800 x 600 mode: the fallback question,
    and Yes there plays in a window."""
    d = x_display()
    game = start(plimsett)
    answer_box(d, game, "Start FullScreen?", "Return")
    answer_box(d, game, "Kado GL", "Return")
    window = one_window(d, game, "Plimsett")
    check_game_window(d, game, window)
    request_close(d, window)
    wait_exit(game)


def fullscreen_fallback_no(plimsett):
    """No to the fallback question: "Program Will Now Close." in the box "ERROR",
    no game window ever, status 0."""
    d = x_display()
    game = start(plimsett)
    answer_box(d, game, "Start FullScreen?", "Return")
    answer_box(d, game, "Kado GL", "Escape")
    error = one_window(d, game, "ERROR")
    if shown_windows(d, "Plimsett"):
        fail("a game window appeared", game)
    xdotool("windowfocus", str(error.id), "key", "Return")
    wait_exit(game)


def no_display(plimsett):
    """Where no box can be shown, each goes to standard error with its default
    answer taken, and the game ends instead of waiting."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["SDL_VIDEODRIVER"] = "x11"
    _, err = wait_exit(start(plimsett, env))
    for line in ("Start FullScreen?: Would You Like To Run In Fullscreen Mode? [Yes]",
                 "ERROR: Failed To Register The Window Class. [OK]"):
        if line not in err.splitlines():
            sys.exit(f"FAIL: standard error lacks {line!r}:\n{err}")


SCENARIOS = {
    "window-and-keys": window_and_keys,
    "system-keys": system_keys,
    "alt-f4": alt_f4,
    "close-request": close_request,
    "fullscreen-fallback-yes": fullscreen_fallback_yes,
    "fullscreen-fallback-no": fullscreen_fallback_no,
    "no-display": no_display,
}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in SCENARIOS:
        sys.exit(f"usage: {sys.argv[0]} PLIMSETT {{{','.join(SCENARIOS)}}}")
    SCENARIOS[sys.argv[2]](sys.argv[1])
    print("PASS")
