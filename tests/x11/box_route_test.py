#!/usr/bin/env python3
"""Which box the game shows on a Wayland desktop: zenity where it is installed
and the Wayland display answers, SDL's X11 box otherwise.

Usage: box_route_test.py PLIMSETT, under an Xvfb of its own (with-x-server.sh),
whose DISPLAY plays Xwayland's part. The Wayland display is a socket that
accepts each connection and closes it at once: enough for the game to see it
answer. The start-up question comes before SDL's Wayland video starts; once
it is up, SIGTERM ends the game (SDL 2.26 would crash on so bare a display).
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
                    (True, "wayland-test", True),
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
