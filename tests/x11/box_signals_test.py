#!/usr/bin/env python3
"""Signals that come while a message box is up end the game all the same.

Usage: box_signals_test.py PLIMSETT SCENARIO. question-* and error-sigkill run
under Xvfb, error-sigterm-fullscreen under Xorg with the dummy driver
(with-x-server.sh); with PLIMSETT_TEST_WM=openbox the scenario runs under
openbox (desktop.openbox). SDL shows each box from a process it forks;
the game must end that process with itself, whatever signal it gets.
"""

import contextlib
import functools
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import zenity
from desktop import (TIMEOUT, answer_box, current_mode, fail, one_window, openbox, output,
                     shown_windows, start, wait_for, within, x_display)
from endings_test import GONE, game_processes, group_gone, watchdogs
from scenarios import XORG, Scenario, chosen

BROKEN_TEXTURE = os.path.join("texture", "wood4.bmp")


def give_up(message, game):
    """Fails, first ending what is left of the game's process group: a box's
    process that outlived the game would hold its pipes open for ever."""
    try:
        os.killpg(game.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    fail(message, game)


def wait_group_gone(game, sent, name):
    """Nothing of the game's left within a second: its process group (its
    boxes' processes among them) and its watchdog."""
    within(sent, GONE, lambda: group_gone(game.pid) and not watchdogs(),
           lambda: give_up(f"a process of the game's is still running a second after {name}: "
                           f"{game_processes(game)}", game))


def wait_gone(game, sent, name, d, captions):
    """Within a second of the signal: the game ended with status 0 (as a
    signal in play ends it), nothing of its process group is left, and no
    window with one of `captions` is on screen."""
    try:
        status = game.wait(max(0.0, sent + GONE - time.monotonic()))
    except subprocess.TimeoutExpired:
        give_up(f"the game still runs a second after {name} with a box up", game)
    wait_group_gone(game, sent, name)
    within(sent, GONE, lambda: not any(shown_windows(d, caption) for caption in captions),
           lambda: give_up(f"a window of the game is on screen a second after {name}", game))
    if status != 0:
        fail(f"the game ended with status {status} after {name}, not 0", game)
    written = output(game)
    if written is None:
        fail(f"the game's output is still open {TIMEOUT:.0f} s after {name}")
    out, err = written
    if out or err:
        fail(f"the game wrote to the terminal:\n--- stdout ---\n{out}\n--- stderr ---\n{err}")
    print(f"{name}: gone in {time.monotonic() - sent:.3f} s or less")


def question_signal(plimsett, number):
    """The start-up question up, then a quitting signal (SIGINT: Ctrl+C; SIGHUP:
    the terminal closed): the box goes and the game ends without a window,
    the display's mode untouched."""
    name = signal.Signals(number).name
    d = x_display()
    desktop_mode = current_mode()
    game = start(plimsett, own_group=True)
    one_window(d, game, "Start FullScreen?")
    os.kill(game.pid, number)
    wait_gone(game, time.monotonic(), name, d, ("Start FullScreen?", "Plimsett"))
    if current_mode() != desktop_mode:
        fail(f"the display is in {current_mode()} after {name}, not {desktop_mode}")


def broken_texture_folder(folder):
    """A copy of the data folder with one texture that cannot be decoded: the
    game run there shows "Unknown DIB file format." in the box "Error"."""
    shutil.copytree(os.getcwd(), folder, dirs_exist_ok=True)
    with open(os.path.join(folder, BROKEN_TEXTURE), "wb") as out:
        out.write(b"not a picture")


def error_sigterm_fullscreen(plimsett):
    """Yes to fullscreen, and the box "Error" comes up over the game at 800 x
    600; SIGTERM then ends the game within a second with the display's own
    mode back."""
    d = x_display()
    desktop_mode = current_mode()
    if desktop_mode == "800x600":
        fail("the display is in 800 x 600 before the game starts")
    with tempfile.TemporaryDirectory() as folder:
        broken_texture_folder(folder)
        game = start(plimsett, cwd=folder, own_group=True)
        answer_box(d, game, "Start FullScreen?", "Return")
        one_window(d, game, "Error")
        wait_for(game, "the display in 800 x 600", lambda: current_mode() == "800x600" or None)
        os.kill(game.pid, signal.SIGTERM)
        sent = time.monotonic()
        within(sent, GONE, lambda: current_mode() == desktop_mode,
               lambda: give_up(f"the display is in {current_mode()} a second after SIGTERM", game))
        wait_gone(game, sent, "SIGTERM", d, ("Error", "Plimsett"))


def read_to_end(stream, deadline):
    """Reads a pipe until its end; False when it is still open at the deadline."""
    fd = stream.fileno()
    while True:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return False
        if not os.read(fd, 65536):
            return True


def error_sigkill(plimsett):
    """In a window, the box "Error" up: after SIGKILL, within a second, no
    process of the game is left (the box's own included), neither its window
    nor the box is on screen, and its standard output and error, pipes here,
    reach their end: nothing holds them any more."""
    d = x_display()
    with tempfile.TemporaryDirectory() as folder:
        broken_texture_folder(folder)
        game = start(plimsett, cwd=folder, own_group=True)
        answer_box(d, game, "Start FullScreen?", "Escape")
        one_window(d, game, "Error")
        os.kill(game.pid, signal.SIGKILL)
        sent = time.monotonic()
        for name, stream in (("standard error", game.stderr), ("standard output", game.stdout)):
            if not read_to_end(stream, sent + GONE):
                give_up(f"the game's {name} is still open a second after SIGKILL", game)
        wait_group_gone(game, sent, "SIGKILL")
        within(sent, GONE, lambda: not (shown_windows(d, "Error") or shown_windows(d, "Plimsett")),
               lambda: give_up("a window of the game is on screen a second after SIGKILL", game))
        try:
            status = game.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            give_up(f"the game was not reaped within {TIMEOUT:.0f} s of SIGKILL", game)
        if status != -signal.SIGKILL:
            fail(f"the game ended with status {game.returncode}, not by SIGKILL")
        print(f"SIGKILL: all gone in {time.monotonic() - sent:.3f} s or less")


# Every one shows a box; those run under openbox too are where the window
# manager's moving the focus to the box could change the outcome.
SCENARIOS = {
    "error-sigterm-fullscreen": Scenario(error_sigterm_fullscreen, XORG, boxes=True),
    "error-sigkill": Scenario(error_sigkill, boxes=True, openbox=True),
}
for quitting in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT):
    SCENARIOS[f"question-{quitting.name.lower()}"] = Scenario(
        functools.partial(question_signal, number=quitting), boxes=True,
        openbox=quitting in (signal.SIGTERM, signal.SIGINT))

if __name__ == "__main__":
    scenario = chosen(SCENARIOS, "PLIMSETT")
    under_openbox = os.environ.get("PLIMSETT_TEST_WM") == "openbox"
    with openbox() if under_openbox else contextlib.nullcontext():
        scenario(os.path.abspath(sys.argv[1]))
    zenity.check_unused()
    print("PASS")
