#!/usr/bin/env python3
"""game_test.py WINE GAME PROBE SCENARIO: the real plimsett.exe under Wine, played from
outside as on the Linux desktop (tests/x11/desktop.py): boxes found by their captions and
answered with keys (Return is Yes, n is No), keys sent with xdotool, the picture read back
from the X server. PROBE (window_probe.exe) tells what the windows are on the Windows side.
Each scenario runs under openbox (Alt+F4's without a window manager), in a Wine prefix and
on an X server of its own (with-wine-prefix.sh, with-x-server.sh); the fullscreen ones need
Xorg's dummy driver, and put the display's mode back themselves on every path, as Wine never
does."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))

from desktop import (current_mode, fail, hold_keys, limit_scenario, one_window, openbox,
                     request_close, screen_area, shown_windows, start, wait_exit, wait_for,
                     x_display, xdotool)
from readings import paddle_x

WINE, GAME, PROBE = sys.argv[1:4]
DESKTOP_MODE = "1024x768"  # with-x-server.sh's servers start in it
CLEAR = (178, 178, 204)  # the clear colour, where nothing was drawn
STEERED = 40  # pixels: with Left held the paddle goes far to the left


def probe(*args):
    """window_probe.exe's one line, or None when there is no such window."""
    done = subprocess.run([WINE, PROBE, *args], capture_output=True, text=True, timeout=60)
    return done.stdout.strip() if done.returncode == 0 else None


def start_game(env=None, cwd=None):
    return start([WINE, GAME], env=env, cwd=cwd or os.getcwd())


def answer(d, game, caption, key):
    """Answers the box with one key, and waits for it to go."""
    box = one_window(d, game, caption)
    xdotool("windowfocus", str(box.id), "key", key)
    wait_for(game, f'the box "{caption}" to go',
             lambda: None if shown_windows(d, caption) else True)


def game_window(d, game):
    """The X window of "Plimsett", once Windows has it as the class "OpenGL"."""
    window = one_window(d, game, "Plimsett")
    wait_for(game, 'the window "Plimsett" of the class "OpenGL"',
             lambda: probe("window", "OpenGL", "Plimsett"))
    return window


def window_picture(d, game, window):
    """What the screen shows over the window's drawing area, as the X server has it."""
    geometry = window.get_geometry()
    origin = window.translate_coords(d.screen().root, 0, 0)
    return screen_area(d, game, -origin.x, -origin.y, geometry.width, geometry.height)


class Scaled:
    """A picture of any size read as the 800 x 600 the measures of readings.py are for."""

    def __init__(self, picture):
        self.picture = picture

    def pixel(self, x, y):
        p = self.picture
        return p.pixel(x * p.width // 800, y * p.height // 600)


def bare_edge(picture):
    """The first edge along which most of the picture is the clear colour or black: a view
    that does not cover the drawing area leaves such a band. None when the tunnel reaches
    every edge."""
    w, h = picture.width, picture.height
    edges = {"top": [(x, 0) for x in range(w)], "bottom": [(x, h - 1) for x in range(w)],
             "left": [(0, y) for y in range(h)], "right": [(w - 1, y) for y in range(h)]}
    for name, points in edges.items():
        bare = sum(picture.pixel(x, y) in (CLEAR, (0, 0, 0)) for x, y in points)
        if bare * 2 > len(points):
            return name
    return None


def check_fills(d, game, window):
    """The picture fills the drawing area, on a frame drawn after the first size message."""
    def filled():
        return True if bare_edge(window_picture(d, game, window)) is None else None
    deadline = time.monotonic() + 30
    while not filled():
        if time.monotonic() > deadline:
            edge = bare_edge(window_picture(d, game, window))
            fail(f"the picture leaves a bare band along the {edge} edge", game)
        time.sleep(0.1)


def open_windowed(d, env=None, cwd=None):
    game = start_game(env, cwd)
    answer(d, game, "Start FullScreen?", "n")
    return game, game_window(d, game)


def exit_from_menu(game, window):
    """Down highlights Exit and Enter, held until the game is gone, ends it with 0."""
    hold_keys(window, "Down")
    xdotool("windowfocus", str(window.id), "keydown", "Return")
    wait_exit(game, what="the game did not end after Enter")
    xdotool("keyup", "Return")


def window_and_keys():
    """No to fullscreen: the window "Plimsett" of the class "OpenGL", 800 x 600 outside,
    whose picture fills its drawing area; Enter plays, a held Left pushes the paddle left,
    Escape brings the menu back, and Down then Enter ends the game with status 0."""
    d = x_display()
    game, window = open_windowed(d)
    outer = probe("window", "OpenGL", "Plimsett").split()[2]
    if outer != "800x600":
        fail(f"the window's outer size is {outer}, not 800x600", game)
    check_fills(d, game, window)
    hold_keys(window, "Return")
    before = wait_for(game, "the paddle in play",
                      lambda: paddle_x(Scaled(window_picture(d, game, window))))
    xdotool("windowfocus", str(window.id), "keydown", "Left")
    wait_for(game, "the paddle to move left with Left held", lambda: True if (
        (now := paddle_x(Scaled(window_picture(d, game, window)))) is not None
        and now <= before - STEERED) else None)
    xdotool("keyup", "Left")
    hold_keys(window, "Escape")
    exit_from_menu(game, window)


def empty_texture():
    """An empty texture file: its box "Error" tells which, and the game goes on without
    that texture; closing the window then ends it with 0."""
    d = x_display()
    with tempfile.TemporaryDirectory(prefix="plimsett-wine-data.") as folder:
        for name in os.listdir("."):
            if name != "texture":
                os.symlink(os.path.abspath(name), os.path.join(folder, name))
        os.mkdir(os.path.join(folder, "texture"))
        for name in os.listdir("texture"):
            os.symlink(os.path.abspath(os.path.join("texture", name)),
                       os.path.join(folder, "texture", name))
        os.unlink(os.path.join(folder, "texture", "wood5.bmp"))
        open(os.path.join(folder, "texture", "wood5.bmp"), "wb").close()
        game = start_game(cwd=folder)
        answer(d, game, "Start FullScreen?", "n")
        one_window(d, game, "Error")
        box_text(game, "Error", "Failed to open DIB file texture/wood5.bmp.\\x0A")
        answer(d, game, "Error", "Return")
        window = game_window(d, game)
        check_fills(d, game, window)
        close_and_wait(d, game, window)


def box_text(game, caption, expected):
    text = wait_for(game, f'the text of the box "{caption}"', lambda: probe("box", caption))
    if text != expected:
        fail(f'the box "{caption}" says {text!r}, not {expected!r}', game)


def refused(answer_key):
    """Yes to fullscreen on Xvfb, which has no 800 x 600 mode: the box "Kado GL" asks
    whether to play in a window instead. Yes plays in a window, and a close ends the game;
    No shows "Program Will Now Close." with no game window, and OK ends the game; with 0."""
    def scenario():
        d = x_display()
        game = start_game()
        answer(d, game, "Start FullScreen?", "Return")
        one_window(d, game, "Kado GL")
        box_text(game, "Kado GL", "The Requested Fullscreen Mode Is Not Supported By\\x0AYour"
                 " Video Card. Use Windowed Mode Instead?")
        answer(d, game, "Kado GL", answer_key)
        if answer_key == "Return":
            close_and_wait(d, game, game_window(d, game))
            return
        one_window(d, game, "ERROR")
        box_text(game, "ERROR", "Program Will Now Close.")
        if shown_windows(d, "Plimsett"):
            fail('a game window is on screen with the box "ERROR"', game)
        answer(d, game, "ERROR", "Return")
        wait_exit(game, what='the game did not end after the box "ERROR"')
    return scenario


def close_and_wait(d, game, window):
    """A close request, as the window manager sends one; the game ends with status 0."""
    request_close(d, window)
    wait_exit(game, what="the game did not end when its window was closed")


def close_request():
    """A close request, as the window manager sends one, ends the game with status 0."""
    d = x_display()
    game, window = open_windowed(d)
    close_and_wait(d, game, window)


def fullscreen(way_out):
    """Yes to fullscreen switches the display to 800 x 600; after `way_out` the display
    is back in its own mode. The mode is put back here whatever happens."""
    def scenario():
        d = x_display()
        if current_mode() != DESKTOP_MODE:
            fail(f"the display is in {current_mode()} before the game starts")
        try:
            game = start_game()
            answer(d, game, "Start FullScreen?", "Return")
            window = game_window(d, game)
            wait_for(game, "the display in 800 x 600",
                     lambda: current_mode() == "800x600" or None)
            way_out(d, game, window)
            mode_back(game)
        finally:
            subprocess.run(["xrandr", "-s", DESKTOP_MODE], check=False, timeout=60)
    return scenario


def mode_back(game, after="the way out"):
    """Waits for the display's own mode, the game running or not."""
    deadline = time.monotonic() + 30
    while current_mode() != DESKTOP_MODE:
        if time.monotonic() > deadline:
            fail(f"after {after} the display is still in {current_mode()}, not back in"
                 f" {DESKTOP_MODE}", game)
        time.sleep(0.05)


def by_alt_f4(d, game, window):
    """Alt+F4 reaches the game (no window manager takes it first here) and Windows' own
    default handling makes it the close command."""
    xdotool("windowfocus", str(window.id), "key", "alt+F4")
    wait_exit(game, what="the game did not end after Alt+F4")


def by_exit(d, game, window):
    exit_from_menu(game, window)


def by_end_session(d, game, window):
    """Log-off: Wine asks every window whether the session may end, then ends it."""
    subprocess.run([WINE, "wineboot", "--end-session"], capture_output=True, timeout=60)
    mode_back(game)
    if game.poll() is None:
        close_and_wait(d, game, window)


def fullscreen_crash():
    """A crash in fullscreen (crash_in_fullscreen.exe, with the backend's crash catching in
    place) gives the display its mode back before the process dies: a fault, a C++
    exception nobody catches, and abort."""
    for how in ("fault", "exception", "abort"):
        if current_mode() != DESKTOP_MODE:
            fail(f"the display is in {current_mode()} before the program starts")
        try:
            crash = start([WINE, os.environ["PLIMSETT_CRASH_IN_FULLSCREEN"], how])
            try:
                said, err = crash.communicate(timeout=60)
            except subprocess.TimeoutExpired:
                fail(f"the program crashing by {how} did not end", crash)
            # Wine's debugger writes its backtrace after the program's line. It
            # ends a faulting process with status 5, but now and then with 0
            # (1 run in 12 here); Wine's own line says it was a crash either way.
            first = said.splitlines()[:1]
            crashed = crash.returncode != 0 or (
                how == "fault" and "wine: Unhandled page fault" in err)
            if first != ["switched"] or not crashed:
                fail(f"{how}: the program said {first} and ended with {crash.returncode},"
                     " not a crash")
            mode_back(None, f"a crash by {how}")
        finally:
            subprocess.run(["xrandr", "-s", DESKTOP_MODE], check=False, timeout=60)


SCENARIOS = {
    "window-and-keys": window_and_keys,
    "empty-texture": empty_texture,
    "close-request": close_request,
    "mode-refused-yes": refused("Return"),
    "mode-refused-no": refused("n"),
    "fullscreen-exit": fullscreen(by_exit),
    "fullscreen-close": fullscreen(close_and_wait),
    "fullscreen-alt-f4": fullscreen(by_alt_f4),
    "fullscreen-end-session": fullscreen(by_end_session),
    "fullscreen-crash": fullscreen_crash,
}
WITHOUT_WINDOW_MANAGER = {"fullscreen-alt-f4"}

if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[4] not in SCENARIOS:
        sys.exit(f"usage: {sys.argv[0]} WINE GAME PROBE {{{','.join(SCENARIOS)}}}")
    limit_scenario()
    # Openbox would take Alt+F4 for itself and send a close request instead.
    if sys.argv[4] in WITHOUT_WINDOW_MANAGER:
        SCENARIOS[sys.argv[4]]()
    else:
        with openbox():
            SCENARIOS[sys.argv[4]]()
    print("PASS")
