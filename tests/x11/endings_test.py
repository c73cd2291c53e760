#!/usr/bin/env python3
"""The game's ways out besides its own Exit, each leaving the desktop as it was.

Usage: endings_test.py PLIMSETT SCENARIO [ARGUMENT]. The fullscreen-* scenarios
run under Xorg with the dummy driver (with-x-server.sh xorg-dummy), the
x-server-killed-once one under Xvfb; x-server-killed starts ten Xvfb servers of
its own, and no-desktop needs none. With PLIMSETT_TEST_WM=openbox a scenario
runs under openbox, which the scenario starts.
"""

import contextlib
import functools
import os
import random
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

import zenity
from desktop import (OWNER, TIMEOUT, answer_box, close_and_wait, current_mode, fail, hold_keys,
                     i3, i3_msg, open_game, openbox, output, shown_windows, start,
                     start_fullscreen, start_in_window, still_ball, wait_for, within, x_display,
                     xdotool)
from scenarios import NO_SERVER, XORG, Scenario, chosen

NO_DESKTOP = "Plimsett needs a graphical desktop: no X11 or Wayland display was found."
LOST_DISPLAY = "plimsett: the connection to the X server was lost"
LOST_STATUS = 1
GONE = 1.0  # seconds: the display's mode back, or the game gone, within this
READING = 0.5  # seconds a box or the menu stays up before the player answers


def live_processes():
    """(process id, name, process group) of every process alive now; zombies do
    not count: where no init reaps them, a watchdog that ended stays one."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                text = stat.read()
        except OSError:
            continue  # gone while we looked
        state, _, pgrp = text[text.rfind(")") + 2:].split()[:3]
        if state != "Z":
            yield int(entry), text[text.find("(") + 1:text.rfind(")")], int(pgrp)


def process_state(pid):
    """The process's state letter (T: stopped), or "gone"."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            text = stat.read()
    except OSError:
        return "gone"
    return text[text.rfind(")") + 2]


def group_gone(group):
    """True when no live process is left in the process group."""
    return all(pgrp != group for _, _, pgrp in live_processes())


def started_here(pid):
    """True when the process has the environment of a game this scenario started."""
    try:
        with open(f"/proc/{pid}/environ", "rb") as environ:
            variables = environ.read().split(b"\0")
    except OSError:
        return False
    return "=".join(OWNER).encode() in variables


def watchdogs():
    """The live display-mode watchdogs of the games this scenario started: they
    leave the game's process group, so they are found by name and environment."""
    return [pid for pid, name, _ in live_processes()
            if name == "plimsett-watch" and started_here(pid)]


def game_processes(game):
    """What is left of the game, for a failure to name: each live process of
    its process group, and each watchdog."""
    left = {pid: name for pid, name, pgrp in live_processes() if pgrp == game.pid}
    left.update((pid, "plimsett-watch") for pid in watchdogs())
    return ", ".join(f"{pid} {name}" for pid, name in sorted(left.items())) or "none any more"


def wait_group_gone(game, since, what):
    """Nothing of the game's left within a second: its process group, and its watchdog."""
    within(since, GONE, lambda: group_gone(game.pid) and not watchdogs(),
           lambda: fail(f"a process of the game's is still running a second after {what}: "
                        f"{game_processes(game)}"))


def fullscreen_game(plimsett):
    """The game started in a process group of its own, fullscreen at 800 x 600
    with the menu drawn; gives it and the display's own mode."""
    _, game, _, desktop_mode = start_fullscreen(plimsett, own_group=True)
    if not watchdogs():
        fail("the fullscreen game has no display-mode watchdog", game)
    return game, desktop_mode


def wait_mode_back(game, desktop_mode, since, what):
    within(since, GONE, lambda: current_mode() == desktop_mode,
           lambda: fail(f"the display is in {current_mode()} a second after {what}, not "
                        f"{desktop_mode}", game))


def reap(game, what):
    """Waits, with the generous bound, for a game that has been killed."""
    try:
        game.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        fail(f"the game still runs {TIMEOUT:.0f} s after {what}", game)


def fullscreen_group_kill(plimsett):
    """SIGKILL to the game's whole process group, as `kill -9 -- -PGID` or
    `timeout -s KILL` send it: the watchdog is in a session of its own, so it
    lives to set the mode back within a second, and then ends too."""
    game, desktop_mode = fullscreen_game(plimsett)
    os.killpg(game.pid, signal.SIGKILL)
    sent = time.monotonic()
    wait_mode_back(game, desktop_mode, sent, "the group was killed")
    reap(game, "SIGKILL to its group")
    wait_group_gone(game, sent, "the group was killed")
    print(f"group killed: the display back at {desktop_mode} in {time.monotonic() - sent:.3f} s"
          " or less")


STALL = 8.0  # seconds the X server stays stopped, past any single wait of the watchdog's


def fullscreen_server_stall(plimsett):
    """The X server stops answering (SIGSTOP) just as the fullscreen game is
    killed, and for longer than any one wait: once it goes on, the mode is back
    within a second, and the watchdog gone."""
    server = int(os.environ["X_SERVER_PID"])
    game, desktop_mode = fullscreen_game(plimsett)
    os.kill(server, signal.SIGSTOP)
    try:
        os.killpg(game.pid, signal.SIGKILL)
        reap(game, "SIGKILL to its group")
        time.sleep(STALL)
        if not watchdogs():
            fail("the watchdog gave up while the X server was stopped (the server in state "
                 f"{process_state(server)})")
    finally:
        os.kill(server, signal.SIGCONT)
    resumed = time.monotonic()
    wait_mode_back(game, desktop_mode, resumed, "the X server went on")
    wait_group_gone(game, resumed, "the X server went on")
    print(f"server stopped {STALL:.0f} s: the display back at {desktop_mode} in "
          f"{time.monotonic() - resumed:.3f} s or less after it went on")


def fullscreen_slow_watchdog(plimsett):
    """The watchdog takes longer to get ready for the switch than the game
    waits for it (slow_watchdog): the game goes fullscreen without it, and
    the watchdog ends without setting the display's mode back under the game; a
    close request then ends the game with the mode back."""
    library = os.environ.get("PLIMSETT_SLOW_WATCHDOG_LIBRARY")
    if not library:
        sys.exit("FAIL: PLIMSETT_SLOW_WATCHDOG_LIBRARY does not name the slow_watchdog library")
    d, game, window, desktop_mode = start_fullscreen(
        plimsett, env=dict(os.environ, LD_PRELOAD=library), own_group=True)
    wait_for(game, "the slow watchdog to end", lambda: None if watchdogs() else True)
    if current_mode() != "800x600":
        fail(f"the display is in {current_mode()} with the game fullscreen, once the slow"
             " watchdog ended", game)
    close_and_wait(d, game, window)
    wait_mode_back(game, desktop_mode, time.monotonic(), "the game ended")


def peak_resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


# Growth allowed past the peak before the resizes: half of one drawing buffer
# of a window grown past the desktop (16384 x 16384 is 1 GiB a buffer). The
# ordinary build grows by about 2 MB; under AddressSanitizer, whose allocator
# keeps freed buffers, resizes within the desktop alone cost about 200 MB.
GROWTH_BOUND_KIB = 512 * 1024


def foreign_resize(plimsett, fullscreen=False):
    """Another client resizes the game's window (as `xdotool windowsize` does):
    far past the desktop, then to almost nothing. The window never takes a
    size past the desktop, not even for a moment (in fullscreen the 800 x 600
    mode it switched to), the game plays on, and its peak resident size stays
    within a normal game's. With no window manager the game refuses the sizes
    itself; with PLIMSETT_TEST_WM=openbox the requests go to openbox, and with
    PLIMSETT_TEST_WM=openbox-gone openbox frames the window at start and ends
    before the resizes, which come to the game again. PLIMSETT_TEST_WM=i3-floating
    floats the window under i3, which grants another client any size: there the
    window may be past the desktop for a moment, while the game draws nothing
    and sets it back."""
    manager = os.environ.get("PLIMSETT_TEST_WM", "none")
    with contextlib.ExitStack() as managed:
        # PLIMSETT_TEST_WM=openbox: the one the whole scenario runs under (below).
        if manager == "openbox-gone":
            managed.enter_context(openbox())
        elif manager == "i3-floating":
            socket_path = managed.enter_context(i3())
        if fullscreen:
            d, game, window, _ = start_fullscreen(plimsett, framed=manager != "none")
            bound = (800, 600)
        else:
            d, game, window = start_in_window(plimsett, framed=manager != "none")
            bound = (1024, 768)
        if manager == "i3-floating":
            i3_msg(socket_path, f"[id={window.id}] floating enable")
        still_ball(d, game)
        if manager == "openbox-gone":
            managed.close()
            root = d.screen().root
            wait_for(game, "the window given back to the root",
                     lambda: True if window.query_tree().parent == root else None)
            time.sleep(1.0)  # about sixty frames: the game has seen it
        before = peak_resident_kib(game.pid)
        for width, height in ((32767, 32767), (16384, 16384), (1, 1)):
            resize_within(game, window, width, height, bound, manager != "i3-floating")
        peak = peak_resident_kib(game.pid)
        print(f"peak resident size {before} KiB before the resizes, {peak} KiB after")
        if peak > before + GROWTH_BOUND_KIB:
            fail(f"the game's peak resident size grew from {before} KiB to {peak} KiB", game)
        close_and_wait(d, game, window)


def resize_within(game, window, width, height, bound, refused):
    """`refused`: the window never takes a size past the bound, not even for a moment."""
    from Xlib import error
    xdotool("windowsize", str(window.id), str(width), str(height))

    def size():
        try:
            geometry = window.get_geometry()
        except error.XError:
            return None  # the window gone: wait_for tells how the game ended
        return geometry.width, geometry.height

    def fits(now):
        return now is not None and now[0] <= bound[0] and now[1] <= bound[1]

    # At once: a resize that landed, to be set back afterwards, shows here.
    now = size()
    if refused and now is not None and not fits(now):
        fail(f"the window took {now[0]} x {now[1]} after a resize to {width} x {height}", game)
    wait_for(game, f"the window within {bound[0]} x {bound[1]} after {width} x {height}",
             lambda: True if fits(size()) else None)
    time.sleep(1.0)  # about sixty frames after the request
    if game.poll() is not None:
        fail(f"the game ended (status {game.returncode}) after a resize to {width} x {height}",
             game)


def fullscreen_signal(plimsett, number):
    """Fullscreen at 800 x 600 with the menu drawn, then a signal: within a
    second the display is back at its own mode and nothing of the game is left
    (its watchdog included). SIGHUP and SIGQUIT close the game as a close
    request does, with status 0; after SIGKILL no code of the game runs, and its
    watchdog sets the mode back."""
    name = signal.Signals(number).name
    game, desktop_mode = fullscreen_game(plimsett)
    os.kill(game.pid, number)
    sent = time.monotonic()
    wait_mode_back(game, desktop_mode, sent, name)
    try:
        status = game.wait(max(0.0, sent + GONE - time.monotonic()))
    except subprocess.TimeoutExpired:
        fail(f"the game still runs a second after {name}", game)
    wait_group_gone(game, sent, name)
    expected = -number if number == signal.SIGKILL else 0
    if status != expected:
        fail(f"the game ended with status {status} after {name}, not {expected}", game)
    print(f"{name}: the display back at {desktop_mode} in {time.monotonic() - sent:.3f} s or less")


BETWEEN_STARTS = 2.0  # seconds from the first game's fullscreen menu to the second's start
BETWEEN_ENDS = 1.0  # seconds the second game plays on alone
# Which game is ended first (0: the one started first), how each is ended, and
# whether the first keeps its mode when the second's question takes the focus
# (SDL otherwise minimises it and switches back; kept, the second game starts
# with the display in the first's mode, and the first's own SDL switches back
# as it ends).
TWO_GAMES = {
    "first-sigterm": (0, signal.SIGTERM, False),
    "first-sigkill": (0, signal.SIGKILL, False),
    "second-sigterm": (1, signal.SIGTERM, False),
    "second-sigkill": (1, signal.SIGKILL, False),
    "kept-first-sigterm": (0, signal.SIGTERM, True),
    "kept-first-sigkill": (0, signal.SIGKILL, True),
    "kept-second-sigterm": (1, signal.SIGTERM, True),
    "kept-second-sigkill": (1, signal.SIGKILL, True),
}


def window_of(d, game):
    """The game's shown window, told from the other game's by _NET_WM_PID."""
    def look():
        for window in shown_windows(d, "Plimsett"):
            prop = window.get_full_property(d.intern_atom("_NET_WM_PID"), 0)
            if prop is not None and list(prop.value) == [game.pid]:
                return window
        return None
    return wait_for(game, f"the window of the game {game.pid}", look)


def mode_stays(games, mode, seconds, what):
    """Polls the display's mode for `seconds`: it is `mode` at every reading."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        now = current_mode()
        if now != mode:
            fail(f"the display went to {now} {what}", games[-1])
        time.sleep(0.01)


def two_fullscreen_games(plimsett, case):
    """Two games fullscreen at once, the second started while the first has
    the display switched, then ended one after the other (TWO_GAMES): while
    either still plays the display stays in 800 x 600, even as the other
    ends, and after both it has the mode from before the first."""
    first_ended, number, kept = TWO_GAMES[case]
    name = signal.Signals(number).name
    env = dict(os.environ, SDL_VIDEO_MINIMIZE_ON_FOCUS_LOSS="0") if kept else None
    d, first, _, desktop_mode = start_fullscreen(plimsett, env=env, own_group=True)
    time.sleep(BETWEEN_STARTS)
    second = start(plimsett, own_group=True)
    box = wait_for(second, "the second game's question",
                   lambda: (shown_windows(d, "Start FullScreen?") or [None])[0])
    if kept:
        xdotool("windowfocus", "--sync", str(box.id))
        mode_stays([first, second], "800x600", 0.5, "with the second game's question up")
    answer_box(d, second, "Start FullScreen?", "Return")
    window_of(d, second)
    wait_for(second, "the display in 800 x 600", lambda: current_mode() == "800x600" or None)
    still_ball(d, second)
    if len(watchdogs()) != 2:
        fail(f"{len(watchdogs())} display-mode watchdogs for two fullscreen games", second)
    games = [first, second]
    mode_stays(games, "800x600", 0.5, "with both games fullscreen")
    expected = -number if number == signal.SIGKILL else 0
    ended, playing = games.pop(first_ended), games[0]
    for game, what in ((ended, "the other still plays"), (playing, "both have ended")):
        os.kill(game.pid, number)
        sent = time.monotonic()
        if game is ended:
            mode_stays([playing], "800x600", BETWEEN_ENDS, f"after {name} to one game")
        else:
            wait_mode_back(game, desktop_mode, sent, f"{name} to the last game")
        reap(game, name)
        if game.returncode != expected:
            fail(f"a game ended with status {game.returncode} after {name}, not {expected}",
                 playing)
        within(sent, GONE + BETWEEN_ENDS, lambda: group_gone(game.pid), lambda: fail(
            f"a process of the game's is still running after {name}: {game_processes(game)}"))
        left = 1 if game is ended else 0
        within(sent, GONE + BETWEEN_ENDS, lambda: len(watchdogs()) == left, lambda: fail(
            f"{len(watchdogs())} display-mode watchdogs left once {what}, not {left}", playing))
        if game is ended and playing.poll() is not None:
            fail(f"the other game ended too (status {playing.returncode})", playing)
    mode_stays(games, desktop_mode, 0.5, "after both games ended")
    print(f"{case}: 800x600 while one played, {desktop_mode} after both")


def fullscreen_stale_holder(plimsett):
    """A fullscreen game killed together with its watchdog (SIGKILL to both)
    leaves the display switched, with no one to give its mode back; the next
    fullscreen game, started in that 800 x 600, gives back the mode from
    before the first, not the one it found."""
    game, desktop_mode = fullscreen_game(plimsett)
    for watchdog in watchdogs():
        os.kill(watchdog, signal.SIGKILL)
    os.killpg(game.pid, signal.SIGKILL)
    reap(game, "SIGKILL to it and its watchdog")
    wait_group_gone(game, time.monotonic(), "SIGKILL to it and its watchdog")
    if current_mode() != "800x600":
        fail(f"the display is in {current_mode()} with the game and its watchdog killed")
    d = x_display()
    second = start(plimsett)
    window = open_game(d, second, "Return")
    still_ball(d, second)
    close_and_wait(d, second, window)
    wait_mode_back(second, desktop_mode, time.monotonic(), "the next game ended")


def no_desktop(plimsett):
    """No desktop to be had: one line on standard error saying why (nothing of
    the libraries' own), a non-zero status, and no box (not even the start-up
    question). With no display and no video driver asked for; with a Wayland
    display whose name is too long for a socket; with Wayland asked for and no
    runtime folder."""
    bare = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")}
    with tempfile.TemporaryDirectory() as runtime:
        cases = [
            ("no display", {}),
            ("a 300-character WAYLAND_DISPLAY",
             {"WAYLAND_DISPLAY": "w" * 300, "XDG_RUNTIME_DIR": runtime}),
            ("Wayland asked for, XDG_RUNTIME_DIR empty",
             {"SDL_VIDEODRIVER": "wayland", "XDG_RUNTIME_DIR": ""}),
        ]
        for name, settings in cases:
            game = start(plimsett, dict(bare, **settings))
            try:
                out, err = game.communicate(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                fail(f"{name}: the game did not end without a desktop", game)
            if game.returncode == 0:
                fail(f"{name}: the game ended with status 0 without a desktop:\n{err}")
            if err != NO_DESKTOP + "\n" or out:
                fail(f"{name}: standard error is not the one line {NO_DESKTOP!r}:\n{err}\n"
                     f"standard output:\n{out}")
            print(f"{name}: the one line, status {game.returncode}")


def drive(killed):
    """Plays on as a player would (No to fullscreen, then Enter to start the
    rally), each box and the menu left up for a while as a player reads them,
    until the server is killed; gives how far it got. What fails after the kill
    is the server's going, not the game's."""
    reached = "starting"
    seen = None
    try:
        d = x_display()
        while not killed.is_set() and reached != "play":
            box = shown_windows(d, "Start FullScreen?")
            windows = shown_windows(d, "Plimsett")
            showing = "the question" if box else "the menu" if windows else reached
            if showing != reached:
                reached, seen = showing, time.monotonic()
            elif seen is not None and time.monotonic() - seen > READING:
                if box:
                    xdotool("windowfocus", str(box[0].id), "key", "Escape")
                    seen = None  # answered once; the box goes by itself
                elif windows:
                    hold_keys(windows[0], "Return")
                    reached = "play"
            time.sleep(0.02)
    except Exception:
        if not killed.is_set():
            raise
    return reached


def hold_display_number(display):
    """Keeps a killed server's display number from the next server started on
    the machine (by a test running beside this one), which the game, trying
    the display again, would otherwise reach and show its box on. An X server
    takes only a number whose abstract socket name is free; once the killed
    one's is, this process binds it (never listening, so a connection there is
    refused) and holds it while the socket is open. None if the name could not
    be had within a second."""
    name = f"\0/tmp/.X11-unix/X{display.lstrip(':').split('.')[0]}"
    held = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    deadline = time.monotonic() + 1.0
    while True:
        try:
            held.bind(name)
            return held
        except OSError:
            if time.monotonic() > deadline:
                held.close()
                return None
            time.sleep(0.001)  # the server's end frees it


def x_server_killed_once(plimsett, moment):
    """The X server (with-x-server.sh's, in X_SERVER_PID) is killed MOMENT
    seconds after the game starts: the game is gone within a second, and so is
    everything it started. Its status is LOST_STATUS with the lost connection
    or the missing desktop on standard error, or 0 after a start-up failure
    it told there (the server gone before SDL's video started). One more is
    Mesa's, not the game's: a server gone while SDL looks for the window's GLX
    visual crashes Mesa's GLX (a NULL reply read), so while the window is made
    a SIGSEGV is taken too (under AddressSanitizer its report, in libGLX_mesa)."""
    server = int(os.environ["X_SERVER_PID"])
    killed = threading.Event()
    killed_at = []
    held = []

    def kill_server():
        killed.set()  # first, so that the player's failing from now on is expected
        os.kill(server, signal.SIGKILL)
        killed_at.append(time.monotonic())
        held.append(hold_display_number(os.environ["DISPLAY"]))

    game = start(plimsett, own_group=True)
    timer = threading.Timer(float(moment), kill_server)
    timer.start()
    try:
        reached = drive(killed)
        timer.join()
        check_after_kill(game, moment, reached, killed_at[0])
    finally:
        timer.cancel()
        for number in filter(None, held):
            number.close()


def check_after_kill(game, moment, reached, killed):
    try:
        status = game.wait(max(0.0, killed + GONE - time.monotonic()))
        ended_after = time.monotonic() - killed
    except subprocess.TimeoutExpired:
        fail(f"the game still runs a second after the X server was killed at {moment} s", game)
    wait_group_gone(game, killed, "the X server was killed")
    written = output(game)
    if written is None:
        fail(f"the game's output is still open {TIMEOUT:.0f} s after it ended")
    err = written[1]
    err_lines = err.splitlines()
    print(f"in {reached}: status {status} after {ended_after:.2f} s, "
          f"{err_lines[-1] if err_lines else 'nothing on stderr'}")
    if status == LOST_STATUS and (LOST_DISPLAY in err_lines or NO_DESKTOP in err_lines):
        return
    if status == 0 and any(line.startswith("ERROR: ") for line in err_lines):
        return
    sanitized = "AddressSanitizer" in err
    if reached == "the question" and (
            (status == -signal.SIGSEGV and not sanitized) or
            (status != 0 and sanitized and "SEGV" in err and "libGLX_mesa.so" in err)):
        return
    fail(f"the game ended with status {status} after the X server was killed at {moment} s:\n"
         f"{err}")


def x_server_killed(plimsett):
    """Ten runs of x-server-killed-once, each under an Xvfb of its own, at
    moments drawn from the first two and a half seconds of the game's life: the
    question box, the window opening, the menu and play. PLIMSETT_SEED repeats
    a run's moments."""
    seed = int(os.environ.get("PLIMSETT_SEED", random.randrange(1 << 32)))
    print(f"PLIMSETT_SEED={seed}")
    moments = random.Random(seed)
    here = os.path.dirname(os.path.abspath(__file__))
    for _ in range(10):
        moment = f"{moments.uniform(0.0, 2.5):.3f}"
        run = subprocess.run([os.path.join(here, "with-x-server.sh"), "xvfb", sys.executable,
                              os.path.abspath(__file__), plimsett, "x-server-killed-once",
                              moment], capture_output=True, text=True, timeout=4 * TIMEOUT)
        print(f"killed at {moment} s: {' '.join(run.stdout.split())}")
        if run.returncode != 0:
            fail(f"the run killed at {moment} s failed:\n{run.stdout}{run.stderr}")


SCENARIOS = {
    "fullscreen-sighup": Scenario(lambda plimsett: fullscreen_signal(plimsett, signal.SIGHUP),
                                  XORG),
    "fullscreen-sigquit": Scenario(lambda plimsett: fullscreen_signal(plimsett, signal.SIGQUIT),
                                   XORG),
    "fullscreen-sigkill": Scenario(lambda plimsett: fullscreen_signal(plimsett, signal.SIGKILL),
                                   XORG),
    "fullscreen-group-kill": Scenario(fullscreen_group_kill, XORG),
    "fullscreen-server-stall": Scenario(fullscreen_server_stall, XORG),
    "fullscreen-slow-watchdog": Scenario(fullscreen_slow_watchdog, XORG),
    "fullscreen-stale-holder": Scenario(fullscreen_stale_holder, XORG),
    **{f"fullscreen-two-games-{case}": Scenario(
        functools.partial(two_fullscreen_games, case=case), XORG, managers=("openbox",))
       for case in TWO_GAMES},
    # Under openbox, which keeps to the largest size the window hints; once
    # openbox has ended (windowed); floating under i3, which lets another
    # client give it any size (windowed).
    "foreign-resize": Scenario(foreign_resize,
                               managers=("openbox", "openbox-gone", "i3-floating")),
    "fullscreen-foreign-resize": Scenario(
        lambda plimsett: foreign_resize(plimsett, fullscreen=True), XORG, managers=("openbox",)),
    "no-desktop": Scenario(no_desktop, NO_SERVER),
    # Each run under an Xvfb of its own, which the scenario starts.
    "x-server-killed": Scenario(x_server_killed, NO_SERVER, boxes=True, long=True),
    "x-server-killed-once": Scenario(x_server_killed_once, listed=False),
}

if __name__ == "__main__":
    scenario = chosen(SCENARIOS, "PLIMSETT", more=True)
    under_openbox = os.environ.get("PLIMSETT_TEST_WM") == "openbox"
    with openbox() if under_openbox else contextlib.nullcontext():
        scenario(os.path.abspath(sys.argv[1]), *sys.argv[3:])
    zenity.check_unused()
    print("PASS")
