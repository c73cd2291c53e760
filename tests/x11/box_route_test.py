#!/usr/bin/env python3
"""Which box the game shows where Wayland is asked for but cannot start: SDL's
X11 box, whether zenity is installed or not. (zenity's box on a compositor
that answers is the Wayland tests' part, under sway.)

Usage: box_route_test.py PLIMSETT, under an Xvfb of its own (with-x-server.sh),
whose DISPLAY plays Xwayland's part. The Wayland display is a socket that
accepts each connection and closes it at once: enough for the game to see it
answer, and then hangs up: the game's look at its globals fails there, so it
plays on X11 through DISPLAY, as it does wherever its Wayland start fails.
Once the question is up, SIGTERM ends the game.
"""

import os
import signal
import socket
import sys
import tempfile
import threading
import time

import zenity
from box_signals_test import wait_gone
from desktop import fail, one_window, shown_windows, start, wait_for, x_display

QUESTION = "Start FullScreen?"


def answering_display(path):
    """A Wayland display that answers and hangs up."""
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen()

    def serve():
        while True:
            try:
                connection, _ = server.accept()
            except OSError:
                return  # closed: the test is over
            connection.close()

    threading.Thread(target=serve, daemon=True).start()
    return server


def run(plimsett, runtime, present, wayland_display, by_zenity):
    """The start-up question shown by zenity (the stand-in, left up) or as
    SDL's X11 box; then SIGTERM, and the game gone within a second."""
    os.environ["PLIMSETT_TEST_ZENITY"] = "present" if present else "absent"
    env = dict(os.environ, SDL_VIDEODRIVER="wayland", XDG_RUNTIME_DIR=runtime,
               WAYLAND_DISPLAY=wayland_display, PLIMSETT_ZENITY_STAYS="1")
    before = len(zenity.starts())
    d = x_display()
    game = start(plimsett, env=env, own_group=True)
    if by_zenity:
        line = wait_for(game, "zenity to be started",
                        lambda: next(iter(zenity.starts()[before:]), None))
        if f"--title {QUESTION} " not in line:
            fail(f"zenity was started as {line!r}, not for the question")
        if shown_windows(d, QUESTION):
            fail("SDL's X11 box came up beside zenity", game)
    else:
        one_window(d, game, QUESTION)
        if zenity.starts()[before:]:
            fail(f"zenity was started where SDL's X11 box was to be shown: {zenity.starts()}",
                 game)
    os.kill(game.pid, signal.SIGTERM)
    wait_gone(game, time.monotonic(), "SIGTERM", d, (QUESTION,))


def main(plimsett):
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        server = answering_display(os.path.join(runtime, "wayland-test"))
        try:
            # zenity present?, WAYLAND_DISPLAY, shown by zenity?
            for present, wayland_display, by_zenity in (
                    (True, "wayland-test", False),  # hangs up: the game falls back to X11
                    (False, "wayland-test", False),
                    (True, "wayland-none", False),  # no Wayland display answers
                    # GTK 3 opens no display named by a path, though SDL does
                    (True, os.path.join(runtime, "wayland-test"), False)):
                run(plimsett, runtime, present, wayland_display, by_zenity)
                print(f"zenity {'present' if present else 'absent'}, WAYLAND_DISPLAY="
                      f"{wayland_display}: {'zenity' if by_zenity else 'SDL X11 box'}")
        finally:
            server.close()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} PLIMSETT")
    main(os.path.abspath(sys.argv[1]))
    print("PASS")
