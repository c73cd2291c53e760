#!/usr/bin/env python3
"""The game on Wayland natively, under a headless sway of its own (sway.py),
and where Wayland cannot be had.

Usage: wayland_test.py PLIMSETT TEST_KEYBOARD SCENARIO, run from the game's
data folder. Each scenario says what it checks; those that need sway or
weston skip (status 77) with the reason where they cannot run.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The X11 scenarios' folder: the processes' module and the readings are shared.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from processes import fail, game_environment, limit_scenario, wait_exit, wait_for  # noqa: E402
from readings import swap_logged, swap_times  # noqa: E402
from scenarios import NO_SERVER, Scenario, chosen  # noqa: E402
from sway import KEYS, TIMEOUT, Sway, answer, skip  # noqa: E402

NO_SEAT = ("Plimsett cannot start on this Wayland desktop: its compositor offers no seat "
           "(no keyboard or pointer).")
LOST = "plimsett: the connection to the Wayland compositor was lost"
LOST_STATUS = 1
CRASH_RUNS = 30  # as many runs as showed (A) twice with SDL 2.26.5
BLACK = 8  # at most this much in each channel counts as black
WAYLAND_SCENARIO_LIMIT = 110  # seconds: below ctest's limit of 120, as for the X11 scenarios


def window(sway, game, name, app_id=None):
    def look():
        found = [w for w in sway.windows() if w.get("name") == name]
        if len(found) == 1 and (app_id is None or found[0].get("app_id") == app_id):
            return found[0]
        return None
    return wait_for(game, f'the window "{name}"', look)


def focused(sway, game, name):
    def look():
        found = [w for w in sway.windows() if w.get("name") == name and w.get("focused")]
        return found[0] if len(found) == 1 else None
    found = None
    deadline = time.monotonic() + TIMEOUT
    while found is None and time.monotonic() < deadline:
        found = look()
        if found is None:
            if game.poll() is not None:
                break
            time.sleep(0.05)
    if found is None:
        shown = [(w.get("name"), w.get("focused"), w.get("visible")) for w in sway.windows()]
        fail(f'the window "{name}" does not have the focus; windows: {shown}', game)
    return found


def output_mode(sway):
    output = sway.msg("-t", "get_outputs")[0]
    mode = output["current_mode"]
    return mode["width"], mode["height"]


def start_game(sway, plimsett, env=None, args=()):
    """Native because no DISPLAY is there; the sanitizers' settings go along."""
    passed = {k: v for k, v in os.environ.items()
              if k in ("SDL_AUDIODRIVER", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")}
    passed = dict({"SDL_AUDIODRIVER": "dummy"}, **passed, **(env or {}))
    return sway.start([plimsett, *args], env=game_environment(passed))


def need_zenity():
    if shutil.which("zenity") is None:
        skip("zenity is not installed: on Wayland the start question is its box")


def answer_question(sway, game, key):
    focused(sway, game, "Start FullScreen?")
    time.sleep(0.3)  # zenity takes keys only once it is drawn
    sway.press(key)


def open_game(sway, plimsett, key, env=None, args=()):
    """Starts the game, answers the start-up question with `key` and waits for
    the focused game window; gives the game and its window's record."""
    game = start_game(sway, plimsett, env, args)
    answer_question(sway, game, key)
    return game, focused(sway, game, "Plimsett")


def frames_per_second(swaps_file, seconds):
    begin = time.monotonic()
    time.sleep(seconds)
    shown = [t for t in swap_times(swaps_file) if t >= begin]
    return (len(shown) - 1) / (shown[-1] - shown[0]) if len(shown) > 1 else 0.0


# ---- Scenarios on sway ---------------------------------------------------------

def play(plimsett, keyboard):
    """zenity's question, Escape = No: a window whose app id is the menu entry's
    name; Enter plays, Escape brings the menu, Down and Enter choose Exit,
    status 0. Prints the frame rate in play."""
    need_zenity()
    with Sway() as sway:
        sway.open_keyboard(keyboard)
        swaps = os.path.join(sway.folder, "swaps")
        game, shown = open_game(sway, plimsett, "Escape", swap_logged({}, swaps))
        if shown.get("app_id") != "plimsett":
            fail(f"the app id is {shown.get('app_id')!r}, not 'plimsett'", game)
        if shown.get("fullscreen_mode"):
            fail("No to fullscreen gave a fullscreen window", game)
        sway.press("Return")
        print(f"{frames_per_second(swaps, 2.0):.1f} frames a second in play under sway")
        sway.press("Escape", "Down", "Return")
        wait_exit(game)


def recorded(plimsett, keyboard):
    """A game recorded natively on Wayland (the compositor's own focus and size
    events among its lines), ended from the menu, and again with the compositor
    killed under it: each recording plays back headless with every check
    matching, to the last frame shown."""
    need_zenity()
    headless = os.path.join(os.path.dirname(plimsett), "plimsett-headless")
    for ending in ("the menu", "the compositor killed"):
        with Sway() as sway:
            sway.open_keyboard(keyboard)
            swaps = os.path.join(sway.folder, "swaps")
            path = os.path.join(sway.folder, "game.rec")
            game, _ = open_game(sway, plimsett, "Escape", swap_logged({}, swaps),
                                ["--record", path])
            sway.press("Return")
            time.sleep(1.0)
            sway.press("Left", "Right", "Escape", "Escape")
            time.sleep(1.0)
            if ending == "the menu":
                sway.press("Escape", "Down", "Return")
                wait_exit(game)
            else:
                sway.keyboard.kill()
                sway.keyboard.wait()
                sway.keyboard = None
                sway.process.kill()
                wait_exit(game, status=LOST_STATUS)
            with open(path) as f:
                text = f.read()
            if not re.match(r"# plimsett \S+, recorded on Linux, SDL [0-9.]+, wayland\n", text):
                fail(f"the recording's first line does not name Wayland:\n{text[:200]}")
            run = subprocess.run([headless, path], capture_output=True, text=True, timeout=120)
            checks = len(re.findall(r"^check \d+ ", text, re.M))
            matched = len(re.findall(r"^check frame=\d+ 0x[0-9a-f]{16} -> ok$", run.stdout,
                                     re.M))
            shown = len(swap_times(swaps))
            played = len(re.findall(r"^swap frame=\d+$", run.stdout, re.M))
            # The last swap logged may have been under way when the compositor went.
            if (run.returncode != 0 or run.stderr or not checks or matched != checks or
                    not 0 <= shown - played <= (ending != "the menu")):
                fail(f"{ending}: the playback: status {run.returncode}, {played} frames of "
                     f"{shown}, {matched} of {checks} checks\n{run.stderr}")
            print(f"{ending}: {played} of {shown} frames played back, {checks} checks")


def through_xwayland(plimsett, keyboard):
    """A Wayland session with Xwayland, as Debian 12's GNOME is: the game takes
    X11 (sway lists its window as an Xwayland one) and SDL's X11 box asks the
    question, Escape = No; Enter plays, Escape brings the menu, Down and Enter
    choose Exit, status 0."""
    if shutil.which("Xwayland") is None:
        skip("Xwayland is not installed (package xwayland: scripts/install-deps.sh test)")
    with Sway(xwayland=True) as sway:
        sway.open_keyboard(keyboard)
        game, shown = open_game(sway, plimsett, "Escape", {"DISPLAY": sway.x_display()})
        if shown.get("shell") != "xwayland":
            fail(f"the game's window is a {shown.get('shell')} one, not Xwayland's", game)
        sway.press("Return", "Escape", "Down", "Return")
        wait_exit(game)


# Output sizes the fullscreen scenario goes through: wider than 4:3, taller,
# and 4:3 itself, where the view is the whole output.
FULLSCREEN_OUTPUTS = ((1280, 720), (1024, 1024), (800, 600))


def check_view(game, picture):
    """The picture keeps the scene's 4:3 shape, as large as the output allows and
    centred: black bars beside or above and below it, and no black at the
    view's own edges."""
    width, height, rgb = picture
    view_width = height * 4 // 3 if width * 3 > height * 4 else width
    view_height = height if width * 3 > height * 4 else width * 3 // 4
    left = (width - view_width) // 2
    bottom = (height - view_height) // 2  # as GL counts, from below
    top = height - view_height - bottom  # the picture's rows count from above

    def black(x, y):
        i = (y * width + x) * 3
        return max(rgb[i:i + 3]) <= BLACK

    bars = []
    if left > 0:
        bars += [(0, height // 2), (left - 1, 0), (left + view_width, height - 1), (width - 1, 0)]
    if bottom > 0:
        bars += [(width // 2, 0), (0, top - 1), (width - 1, height - bottom), (0, height - 1)]
    for x, y in bars:
        if not black(x, y):
            fail(f"on {width}x{height} the bar at ({x}, {y}) is not black", game)
    for x, y in ((left, top), (left + view_width - 1, top + view_height - 1), (left + 2, height // 2),
                 (width // 2, top + 2)):
        if black(x, y):
            fail(f"on {width}x{height} the scene at ({x}, {y}) is black: the view is misplaced",
                 game)


def fullscreen(plimsett, keyboard):
    """Enter = Yes: the window covers the output, whose mode the game never
    changes; the picture keeps its 4:3 shape (check_view), also after the
    output changes its size under the game; Exit, status 0."""
    need_zenity()
    with Sway() as sway:
        sway.open_keyboard(keyboard)
        game, shown = open_game(sway, plimsett, "Return")
        if not shown.get("fullscreen_mode"):
            fail("Yes to fullscreen gave no fullscreen window", game)
        for size in FULLSCREEN_OUTPUTS:
            if output_mode(sway) != size:
                sway.msg("output", "HEADLESS-1", "resolution", f"{size[0]}x{size[1]}")
            time.sleep(1.0)  # the menu drawn at the size
            picture = sway.screenshot()
            if picture[:2] != size or output_mode(sway) != size:
                fail(f"the output is {output_mode(sway)}, not {size}", game)
            check_view(game, picture)
        sway.press("Down", "Return")
        wait_exit(game)
        if output_mode(sway) != FULLSCREEN_OUTPUTS[-1]:
            fail(f"the output's mode is left at {output_mode(sway)}")


def swaps_to_point_end(swaps, since, within=(0.0, float("inf"))):
    """The swaps from `since` to the end of the point (the clip's hold, the
    first pause of over 0.9 s), and how many of those made `within` a span of
    time waited out SDL's timeout for a frame callback (over 4 periods after
    the one before)."""
    def look():
        times = [t for t in swap_times(swaps) if t > since]
        for i, (a, b) in enumerate(zip(times, times[1:])):
            if b - a > 0.9:
                return times[:i + 1]
        return None
    times = wait_for(None, "the end of the point", look)
    slow = sum(1 for a, b in zip(times, times[1:])
               if b - a > 4 / 60 and within[0] <= b <= within[1])
    return len(times), slow


def other_workspace(plimsett, keyboard):
    """A point that nobody plays, twice: once in sight, once with the window
    sent to another workspace for two seconds just after it starts. There the
    compositor stops drawing it (its swaps wait out SDL's timeout), and the
    game pauses as a minimised one does: the point takes as many swaps more
    as the hidden window made, less the few before the pause; were it played
    on in slow motion, both points would take the same number."""
    need_zenity()
    with Sway() as sway:
        sway.open_keyboard(keyboard)
        swaps = os.path.join(sway.folder, "swaps")
        game, _ = open_game(sway, plimsett, "Escape", swap_logged({}, swaps))
        time.sleep(0.5)  # the menu drawn
        since = time.monotonic()
        sway.press("Return", hold_ms=50)
        seen, _ = swaps_to_point_end(swaps, since)
        time.sleep(1.5)  # the clip's hold over, the menu back
        since = time.monotonic()
        sway.press("Return", hold_ms=50)
        away = time.monotonic()
        sway.msg("move", "container", "to", "workspace", "2")  # the output stays on 1
        time.sleep(2.0)
        sway.msg('[app_id="plimsett"]', "move", "container", "to", "workspace", "1")
        sway.msg('[app_id="plimsett"]', "focus")
        # Only the swaps slow while hidden: on a busy machine swaps in sight
        # are slow now and then too, and the game plays on through those.
        hidden, slow = swaps_to_point_end(swaps, since, (away, time.monotonic() + 0.5))
        print(f"a point in sight: {seen} swaps; with two seconds on another workspace: "
              f"{hidden}, {slow} of them waiting out SDL's timeout")
        if slow < 6:
            fail(f"only {slow} swaps waited for a frame: the compositor drew the hidden window",
                 game)
        if hidden - seen < slow // 2:
            fail(f"the point took {hidden} swaps, {seen} in sight: the hidden game played on", game)
        sway.press("Down", "Return")
        wait_exit(game)


def no_zenity(plimsett, keyboard):
    """Without zenity (a PATH with none) no box can be shown on Wayland: the
    question goes to standard error with Yes taken, and the game plays in
    fullscreen; Exit, status 0."""
    with Sway() as sway:
        sway.open_keyboard(keyboard)
        bare = os.path.join(sway.folder, "bin")
        os.mkdir(bare)
        game = start_game(sway, plimsett, {"PATH": bare})
        shown = focused(sway, game, "Plimsett")
        if not shown.get("fullscreen_mode"):
            fail("the question's default answer, Yes, gave no fullscreen window", game)
        time.sleep(0.5)
        sway.press("Down", "Return")
        _, err = wait_exit(game)
        line = "Start FullScreen?: Would You Like To Run In Fullscreen Mode? [Yes]"
        if line not in err.splitlines():
            fail(f"standard error lacks {line!r}:\n{err}")


def compositor_killed(plimsett, keyboard):
    """sway killed under the game, while zenity's start question is up and in
    play: one line on standard error, status 1, either way (zenity ending with
    its compositor is no answer to the question)."""
    need_zenity()
    for moment in ("the question", "play"):
        with Sway() as sway:
            sway.open_keyboard(keyboard)
            if moment == "play":
                game, _ = open_game(sway, plimsett, "Escape")
            else:
                game = start_game(sway, plimsett)
                focused(sway, game, "Start FullScreen?")
                time.sleep(0.3)  # zenity drawn, as a player would see it
            sway.keyboard.kill()
            sway.keyboard.wait()
            sway.keyboard = None
            sway.process.kill()
            _, err = wait_exit(game, status=LOST_STATUS)
            if err.strip().splitlines() != [LOST]:
                fail(f"killed during {moment}: standard error is not the one line {LOST!r}:\n{err}")
            print(f"killed during {moment}: {LOST!r}, status {LOST_STATUS}")


def watchdogs(sway):
    """The game's display-mode watchdogs under this sway: processes so named
    whose environment has this sway's runtime folder."""
    found = []
    mark = f"XDG_RUNTIME_DIR={sway.runtime}".encode()
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/comm") as comm:
                if comm.read().strip() != "plimsett-watch":
                    continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if mark in environ.read().split(b"\0"):
                    found.append(int(entry))
        except (OSError, ValueError):
            pass  # gone while we looked, or not a process
    return found


def driver_choice(plimsett, keyboard):
    """Which driver SDL gets on a Wayland session with SDL before 2.30.1: with
    DISPLAY there (an Xvfb here) X11, whose box asks the question and whose
    window shows on that X server, none in sway; with SDL_VIDEODRIVER=wayland
    as well, or without DISPLAY, Wayland natively, and then the game never
    connects to the X server (zenity hidden, the question goes to the terminal)
    and starts no display-mode watchdog, which X11 has."""
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        skip("Xvfb or xdotool is not installed")
    from Xlib import display as xdisplay
    from Xlib.ext import res
    with Sway() as sway:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp", "-noreset", "-ac"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            number = answer(xvfb)
            if not number:
                fail("Xvfb did not tell its display number")
            display = ":" + number
            d = xdisplay.Display(display)

            def x_client_pids():
                answer = d.res_query_client_ids([{"client": 0, "mask": res.LocalClientPIDMask}])
                return {client.value[0] for client in answer.ids if client.value}

            def on_x(name):
                tree = subprocess.run(["xwininfo", "-root", "-tree", "-display", display],
                                      capture_output=True, text=True, timeout=TIMEOUT).stdout
                for line in tree.splitlines():
                    if f'"{name}"' in line:
                        return line.split()[0]
                return None

            for env, native in (({"DISPLAY": display}, False),
                                ({"DISPLAY": display, "SDL_VIDEODRIVER": "wayland"}, True),
                                ({}, True)):
                game = start_game(sway, plimsett, dict(env, PATH="/nonexistent"))
                if native:
                    window(sway, game, "Plimsett")
                    if game.pid in x_client_pids():
                        fail(f"natively on Wayland ({env}) the game connected to X", game)
                    if watchdogs(sway):
                        fail(f"natively on Wayland ({env}) the game started a watchdog", game)
                else:
                    box = wait_for(game, "the question on the X server",
                                   lambda: on_x("Start FullScreen?"))
                    subprocess.run(["xdotool", "windowfocus", box, "key", "Escape"],
                                   env=dict(os.environ, DISPLAY=display), check=True,
                                   timeout=TIMEOUT)
                    wait_for(game, "the window on the X server", lambda: on_x("Plimsett"))
                    if any(w.get("name") == "Plimsett" for w in sway.windows()):
                        fail("the game has a Wayland window as well", game)
                    if not watchdogs(sway):
                        fail("on X11 the game has no watchdog: the check sees none", game)
                game.terminate()
                wait_exit(game)
        finally:
            xvfb.terminate()  # asked, so that it removes its socket file
            try:
                xvfb.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                xvfb.kill()
                xvfb.wait()


def crash_loops(plimsett, keyboard):
    """SDL's own Wayland crashes (A) a key held as the keyboard enters the
    window and (B) a second keyboard coming and going, thirty runs each: none
    may crash. Only with an SDL that mends them."""
    import ctypes
    sdl = ctypes.CDLL("libSDL2-2.0.so.0")

    class Version(ctypes.Structure):
        _fields_ = [("major", ctypes.c_uint8), ("minor", ctypes.c_uint8), ("patch", ctypes.c_uint8)]

    version = Version()
    sdl.SDL_GetVersion(ctypes.byref(version))
    linked = (version.major, version.minor, version.patch)
    if linked < (2, 30, 1):
        skip(f"the linked SDL is {'.'.join(map(str, linked))}: its Wayland driver crashes on "
             "a key held as the keyboard enters (A) and on a second keyboard (B), mended in 2.30.1")
    need_zenity()
    with Sway() as sway:
        sway.open_keyboard(keyboard)
        for run in range(CRASH_RUNS):
            game = start_game(sway, plimsett, {"SDL_VIDEODRIVER": "wayland"})
            answer_question(sway, game, "Escape")
            # (A): Left goes down before the game window exists, so it is held
            # as the keyboard enters the window.
            sway.send(f"down {KEYS['Left']}")
            focused(sway, game, "Plimsett")
            sway.send(f"up {KEYS['Left']}")
            # (B): a second keyboard comes, types and goes while the first stays.
            second = sway.start([keyboard], stdin=subprocess.PIPE)
            if answer(second) != "ready":
                second.kill()
                fail(f"run {run + 1}: the second keyboard did not start", game)
            try:
                second.communicate(f"down {KEYS['Left']}\nsleep 50\nup {KEYS['Left']}\n",
                                   timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                second.kill()
                fail(f"run {run + 1}: the second keyboard did not end", game)
            time.sleep(0.2)
            if game.poll() is not None:
                fail(f"run {run + 1}: the game ended (status {game.returncode})", game)
            sway.press("Down", "Return")
            wait_exit(game)


# ---- Without a seat ------------------------------------------------------------

def no_seat(plimsett, keyboard):
    """weston's headless backend offers no seat, on which SDL 2.26's Wayland start
    crashes: the game says so in one line and ends with status 1, with no X11
    display to fall back to."""
    if shutil.which("weston") is None:
        skip("weston is not installed")
    folder = tempfile.mkdtemp(prefix="plimsett-weston.")
    os.chmod(folder, 0o700)
    try:
        weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--use-gl",
                                   "--socket=wayland-test", "--idle-time=0", "--no-config"],
                                  env={"XDG_RUNTIME_DIR": folder, "PATH": "/usr/bin:/bin"},
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + TIMEOUT
            while not os.path.exists(os.path.join(folder, "wayland-test")):
                if weston.poll() is not None or time.monotonic() > deadline:
                    skip("weston's headless backend did not start here")
                time.sleep(0.05)
            env = {"XDG_RUNTIME_DIR": folder, "WAYLAND_DISPLAY": "wayland-test",
                   "PATH": "/usr/bin:/bin", "SDL_AUDIODRIVER": "dummy"}
            for asked in ({}, {"SDL_VIDEODRIVER": "wayland"}):
                game = subprocess.Popen([plimsett], env=dict(env, **asked), text=True,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                _, err = wait_exit(game, status=1)
                if err.strip().splitlines() != [NO_SEAT]:
                    fail(f"standard error is not the one line {NO_SEAT!r}:\n{err}")
        finally:
            weston.kill()
            weston.wait()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


SCENARIOS = {
    "play": play,
    "recorded": Scenario(recorded, NO_SERVER, long=True),
    "through-xwayland": through_xwayland,
    "fullscreen": fullscreen,
    "other-workspace": Scenario(other_workspace, NO_SERVER, long=True),
    "no-zenity": no_zenity,
    "compositor-killed": compositor_killed,
    "driver-choice": driver_choice,
    "crash-loops": crash_loops,
    "no-seat": no_seat,
}

if __name__ == "__main__":
    # A test stopped from outside still takes its compositor and folders away.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, lambda received, frame: sys.exit(128 + received))
    scenario = chosen(SCENARIOS, "PLIMSETT TEST_KEYBOARD", arguments=2, plain=NO_SERVER)
    limit_scenario(WAYLAND_SCENARIO_LIMIT)
    scenario(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    print("PASS")
