#!/usr/bin/env python3
"""Recordings of the real game, played back by plimsett-headless and replayed
in the game's window.

Usage: replay_test.py PLIMSETT PLIMSETT_HEADLESS SCENARIO, under an Xvfb of its
own (with-x-server.sh), from the data folder. The game is played through XTest
as a player would, with the swap_log library preloaded so that each screenshot
is known by its frame; the recording must then play back headless with every
check matching, and its frames dumped there must look as the screen did.
"""

import contextlib
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import zenity
from desktop import (HOLD, SHOTS, STILL, TIMEOUT, answer_box, exit_by_enter, fail, focus, hold_keys,
                     limit_scenario, moving_ball, new_pictures, one_window, openbox,
                     other_window, screenshot, shown_windows, start, start_in_window,
                     still_ball, tap_keys, wait_exit, wait_for, x_display, xdotool)
from readings import ball_position, distance, swap_logged
from scenarios import Scenario, chosen

HEADLESS_ENDS = 120  # seconds: a playback of a minute of play takes a few
POINT_ENDS = 100  # seconds for a point to be over, within the scenario's limit
# A second of frames at the game's pace, and the writer's moment to wake: a
# game killed outright leaves a file that plays back to at most this before it.
SECOND = 60 + 6
# Screen and headless frame alike: the same renderer draws both, into surfaces
# that may round colours apart (seen: 0.08 per channel); a frame off by one
# differs by about 5, the tunnel having rolled on.
MEAN_DIFFERENCE = 1.0  # per channel, over the picture
FAR = 24  # a channel this far off is no rounding
FAR_SHARE = 0.001  # and at most this share of the pixels has one


# ---- Running plimsett-headless ------------------------------------------------

def play_back(headless, script_text, folder, extra=""):
    """Plays the script headless: (status, log, standard error)."""
    path = os.path.join(folder, "playback.script")
    with open(path, "w") as script:
        script.write(script_text + extra)
    try:
        run = subprocess.run([headless, path], capture_output=True, text=True,
                             timeout=HEADLESS_ENDS)
    except subprocess.TimeoutExpired:
        sys.exit(f"FAIL: the playback did not end within {HEADLESS_ENDS} s")
    return run.returncode, run.stdout, run.stderr


def for_log(text):
    """The script drawn into a tiny area, for a playback read for its log alone:
    every drawing call still runs, at little cost, and the size enters no rule
    (the checks would say if it did)."""
    return text + ("" if text.endswith("\n") else "\n") + "at 1 size 8 6\n"


def check_lines(text):
    return [int(m) for m in re.findall(r"^check (\d+) ", text, re.M)]


def last_step(text):
    """The latest frame an "at" or "check" line of the script names."""
    return max(int(m) for m in re.findall(r"^(?:at|check) (\d+) ", text, re.M))


def frames_played(log):
    found = re.findall(r"^swap frame=(\d+)$", log, re.M)
    return int(found[-1]) if found else 0


def plays_back_whole(headless, text, folder, what):
    """Every check of the recording matches and the playback ends with status 0;
    gives the frames it played."""
    status, log, err = play_back(headless, for_log(text), folder)
    checks = check_lines(text)
    matched = len(re.findall(r"^check frame=\d+ 0x[0-9a-f]{16} -> ok$", log, re.M))
    if status != 0 or err or matched != len(checks) or not checks:
        sys.exit(f"FAIL: {what}: the playback ended with status {status}, {matched} of "
                 f"{len(checks)} checks matching\n--- stderr ---\n{err}"
                 f"--- the log's end ---\n{log[-2000:]}")
    return frames_played(log)


# ---- Pictures -----------------------------------------------------------------

def read_png(path):
    """An 8-bit RGB PNG, as the headless runner writes it: rows of red, green, blue."""
    with open(path, "rb") as f:
        data = f.read()
    at, width, height, packed = 8, 0, 0, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 2):
                sys.exit(f"FAIL: {path} is not 8-bit RGB")
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    raw, row, rows = zlib.decompress(packed), width * 3, []
    previous = bytearray(row)
    for y in range(height):
        kind, line = raw[y * (row + 1)], bytearray(raw[y * (row + 1) + 1:(y + 1) * (row + 1)])
        for x in range(row):
            a = line[x - 3] if x >= 3 else 0
            b = previous[x]
            c = previous[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, b"".join(rows)


def difference(screen_rgb, frame_rgb):
    """(mean difference per channel, share of pixels with a channel FAR off)."""
    total, far = 0, 0
    for i in range(0, len(screen_rgb), 3):
        d = [abs(screen_rgb[i + k] - frame_rgb[i + k]) for k in range(3)]
        total += sum(d)
        far += max(d) >= FAR
    pixels = len(screen_rgb) // 3
    return total / (3 * pixels), far / pixels


def shot_at_frame(d, game, swap_log):
    """A screenshot and the frame it shows, taken between two looks at the swap
    log that find the same count K. The log has its line before the swap is
    made, so the screen shows frame K, or K - 1 if swap K was under way."""
    def settled():
        with open(swap_log) as log:
            before = log.read().count("\n")
        picture = screenshot(d, game)
        with open(swap_log) as log:
            after = log.read().count("\n")
        return (before, picture) if before == after and before > 1 else None
    return wait_for(game, "a screenshot between two swaps", settled)


def compare_shots(headless, text, folder, shots):
    """Each screenshot against the headless frames it may show (see shot_at_frame)."""
    frames = sorted({f for frame, _ in shots for f in (frame - 1, frame)})
    dumps = "".join(f"at {f} dump {folder}/frame-{f}.png\n" for f in frames)
    status, log, err = play_back(headless, text, folder, dumps)
    if status != 0:
        sys.exit(f"FAIL: the playback with dumps ended with status {status}\n{err}")
    for frame, picture in shots:
        found = []
        for f in (frame - 1, frame):
            width, height, rgb = read_png(f"{folder}/frame-{f}.png")
            if (width, height) != (picture.width, picture.height):
                sys.exit(f"FAIL: frame {f} is {width} x {height}")
            found.append((difference(picture.rgb, rgb), f))
        (mean, far), f = min(found)
        print(f"swap {frame}: the screen is frame {f} (mean difference {mean:.2f}, "
              f"{far:.4%} of pixels far off)")
        if mean > MEAN_DIFFERENCE or far > FAR_SHARE:
            sys.exit(f"FAIL: the screen at swap {frame} looks like neither frame {frame - 1} nor "
                     f"{frame} of the playback: {found}")


# ---- Playing ------------------------------------------------------------------

def record(plimsett, folder, swap_log, path=None):
    """The game started recording into `path` (folder/game.rec), in a window,
    with its swaps logged; gives (display, game, window, path)."""
    path = path or os.path.join(folder, "game.rec")
    env = swap_logged(dict(os.environ), swap_log)
    d, game, window = start_in_window([plimsett, "--record", path], env=env)
    return d, game, window, path


def play_a_point(d, game, window, shots, swap_log):
    """From the menu: Play Again, quick taps and held keys, screenshots in
    play, and the point played out to the menu again."""
    hold_keys(window, "Return")
    moving_ball(d, game)
    tap_keys(window, "Left", "Right", "Left", "Left")
    shots.append(shot_at_frame(d, game, swap_log))
    hold_keys(window, "Right", "Left")
    xdotool("windowfocus", str(window.id), "keydown", "Right", "sleep", "0.6", "keyup", "Right")
    shots.append(shot_at_frame(d, game, swap_log))
    point_over(d, game)


def point_over(d, game):
    """Waits for the point to end (the ball standing under the menu): a rally
    the paddle happens to keep returning may last, more so on a busy machine,
    so this waits longer than still_ball's half minute."""
    deadline = time.monotonic() + POINT_ENDS
    place, standing = None, 0
    for picture in new_pictures(d, game):
        now = ball_position(picture)
        if now is not None and place is not None and distance(place, now) < STILL:
            standing += 1
            if standing == SHOTS:
                return
        else:
            place, standing = now, 1
        if time.monotonic() > deadline:
            fail(f"the point did not end within {POINT_ENDS} s", game)


def read_text(path):
    with open(path) as f:
        return f.read()


# ---- Scenarios ----------------------------------------------------------------

def game_played_back(plimsett, headless):
    """A game of several points, the menu opened and closed in play, ended from
    the menu: its recording plays back with every check matching, its frames
    look as the screen did, and a tampered or cut copy fails or plays as it must."""
    with tempfile.TemporaryDirectory() as folder:
        swap_log = os.path.join(folder, "swaps")
        d, game, window, path = record(plimsett, folder, swap_log)
        shots = []
        still_ball(d, game)
        play_a_point(d, game, window, shots, swap_log)
        # The menu opened in play and closed again.
        hold_keys(window, "Return")
        moving_ball(d, game)
        tap_keys(window, "Escape")
        still_ball(d, game)
        shots.append(shot_at_frame(d, game, swap_log))
        tap_keys(window, "Escape")
        moving_ball(d, game)
        still_ball(d, game)
        play_a_point(d, game, window, shots, swap_log)
        hold_keys(window, "Down")
        exit_by_enter(game, window)
        shown = read_text(swap_log).count("\n")
        text = read_text(path)

        first = text.splitlines()[0]
        if not re.fullmatch(r"# plimsett \S+, recorded on Linux, SDL [0-9.]+, x11", first):
            fail(f"the recording's first line is {first!r}")
        if "answer no" not in text.splitlines():
            fail("the recording has no answer to the start-up question")
        if not text.endswith("with status 0\n") or check_lines(text)[-1] != shown:
            fail(f"the recording does not end with the check of frame {shown}:\n{text[-300:]}")
        played = plays_back_whole(headless, text, folder, "the whole game")
        if played != shown:
            fail(f"the playback showed {played} frames, the game {shown}")
        compare_shots(headless, text, folder, shots)

        # One key moved a frame later: the first check after it differs.
        tampered, frame, expected = moved_key(text)
        status, _, err = play_back(headless, for_log(tampered), folder)
        message = f"plimsett-headless: the playback left the recording at frame {expected}\n"
        if (status, err) != (3, message):
            fail(f"the key moved from frame {frame}: status {status}, {err!r}; "
                 f"expected 3, {message!r}")

        # Cut in the middle: plays to where it was cut, every check before it matching.
        lines = text.splitlines(keepends=True)
        cut = "".join(lines[:len(lines) // 2])
        played = plays_back_whole(headless, cut, folder, "the cut recording")
        if played != last_step(cut):
            fail(f"the cut recording played {played} frames, not {last_step(cut)}")


def replayed_in_window(plimsett, headless):
    """A recording replayed in the game's window: no start-up question, the
    player's keys left out, the frames as the playback's, the end the
    recording's; Escape ends a replay early."""
    with tempfile.TemporaryDirectory() as folder:
        swap_log = os.path.join(folder, "swaps")
        d, game, window, path = record(plimsett, folder, swap_log)
        still_ball(d, game)
        play_a_point(d, game, window, [], swap_log)
        hold_keys(window, "Down")
        exit_by_enter(game, window)
        text = read_text(path)
        recorded = check_lines(text)[-1]

        replay_log = os.path.join(folder, "replay-swaps")
        env = swap_logged(dict(os.environ), replay_log)
        game = start([plimsett, "--replay", path], env=env)
        window = wait_for(game, "the replay's window", lambda: one_shown(d, "Plimsett"))
        if shown_windows(d, "Start FullScreen?"):
            fail("the replay asked the start-up question", game)
        moving_ball(d, game)
        shots = [shot_at_frame(d, game, replay_log)]
        # The player's keys change nothing: the ball and paddle go as recorded.
        hold_keys(window, "Left", "Right", "Return", "Down")
        shots.append(shot_at_frame(d, game, replay_log))
        wait_exit(game, what="the replay did not end with the recording")
        shown = read_text(replay_log).count("\n")
        if shown != recorded:
            fail(f"the replay showed {shown} frames, the recording {recorded}")
        compare_shots(headless, text, folder, shots)

        # Escape ends it early.
        game = start([plimsett, "--replay", path], env=env)
        window = wait_for(game, "the replay's window", lambda: one_shown(d, "Plimsett"))
        moving_ball(d, game)
        tap_keys(window, "Escape")
        wait_exit(game, what="the replay did not end on Escape")
        if read_text(replay_log).count("\n") >= recorded:
            fail("the replay went on to its end after Escape")

        # A key moved: the replay plays on to its end, and says where it went astray.
        tampered, _, expected = moved_key(text)
        with open(path, "w") as f:
            f.write(tampered)
        game = start([plimsett, "--replay", path], env=env)
        try:
            status = game.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("the tampered replay did not end", game)
        err = game.communicate(timeout=TIMEOUT)[1]
        message = f"plimsett: the replay left the recording at frame {expected}\n"
        if (status, err) != (3, message):
            fail(f"the tampered replay: status {status}, {err!r}; expected 3, {message!r}")
        if read_text(replay_log).count("\n") != recorded:
            fail("the tampered replay did not play to the recording's end")


def desktop_played_back(under_openbox):
    """The desktop's part recorded too: the focus taken by another window with
    a key held (the key let go there), under openbox the window's frame and
    size and a minimise and restore as well; the recording plays back with
    every check matching, frame for frame."""
    def scenario(plimsett, headless):
        with contextlib.ExitStack() as stack, tempfile.TemporaryDirectory() as folder:
            if under_openbox:
                stack.enter_context(openbox())
            swap_log = os.path.join(folder, "swaps")
            path = os.path.join(folder, "game.rec")
            d = x_display()
            game = start([plimsett, "--record", path], env=swap_logged(dict(os.environ), swap_log))
            answer_box(d, game, "Start FullScreen?", "Escape")
            window = one_window(d, game, "Plimsett")
            time.sleep(0.5)  # the menu drawn
            hold_keys(window, "Return")
            xdotool("windowfocus", "--sync", str(window.id), "keydown", "Left", "sleep", HOLD)
            other = other_window(d, "other")
            one_window(d, game, "other")
            focus(other)
            xdotool("keyup", "Left", "sleep", HOLD)
            focus(window)
            hold_keys(window, "Right")
            if under_openbox:
                xdotool("windowminimize", "--sync", str(window.id), "sleep", "1")
                xdotool("windowactivate", "--sync", str(window.id), "sleep", HOLD)
            hold_keys(window, "Escape", "Down")
            exit_by_enter(game, window)
            other.destroy()
            d.flush()
            text = read_text(path)
            shown = read_text(swap_log).count("\n")
            wanted = ["deactivate", "activate"] + (["minimize", "size"] if under_openbox else [])
            missing = [w for w in wanted if not re.search(rf"^at \d+ {w}\b", text, re.M)]
            if missing:
                fail(f"the recording has no {', '.join(missing)}:\n{text}")
            played = plays_back_whole(headless, text, folder, "the desktop's events")
            if played != shown:
                fail(f"the playback showed {played} frames, the game {shown}")
    return scenario


def one_shown(d, name):
    windows = shown_windows(d, name)
    return windows[0] if len(windows) == 1 else None


def moved_key(text):
    """The recording with one steering key's press moved a frame later, where
    neither frame has a check: (the text, the frame it was at, the first
    check after it, which the moved key spoils)."""
    lines = text.splitlines(keepends=True)
    checks = check_lines(text)
    for i, line in enumerate(lines):
        moved = re.fullmatch(r"at (\d+) key-down (0x25|0x27)\n", line)
        if moved and int(moved[1]) > 60 and all(int(moved[1]) + k not in checks for k in (0, 1)):
            break
    else:
        fail("no steering key to move in the recording")
    frame = int(moved[1])
    tampered = lines[:i] + [f"at {frame + 1} key-down {moved[2]}\n"] + lines[i + 1:]
    return "".join(tampered), frame, min(c for c in checks if c > frame)


def ending(kind):
    """The game recorded, played a little, then ended as `kind` says; what was
    kept plays back with every check matching, to within a second of the end."""
    def scenario(plimsett, headless):
        with contextlib.ExitStack() as stack:
            folder = stack.enter_context(tempfile.TemporaryDirectory())
            swap_log = os.path.join(folder, "swaps")
            path = None
            if kind == "full-disk":
                path = full_disk(stack, folder)
            d, game, window, path = record(plimsett, folder, swap_log, path)
            still_ball(d, game)
            hold_keys(window, "Return")
            moving_ball(d, game)
            tap_keys(window, "Left", "Right")
            time.sleep(2.5)
            err = end_game(kind, d, game, window, swap_log)
            shown = read_text(swap_log).count("\n")
            text = read_text(path)
            played = plays_back_whole(headless, text, folder, kind)
            if kind == "full-disk":
                # What fitted: whole lines, the game played on past them.
                if not text.endswith("\n") or played >= shown:
                    fail(f"the full disk's recording: {played} of {shown} frames")
                return
            if played > shown or shown - played > SECOND:
                fail(f"{kind}: the recording plays {played} frames of the {shown} shown")
            # Ended by the game's own ways, the file holds every frame shown (the
            # last swap logged may have been under way when the server went).
            if (kind == "sigterm" and played != shown) or (kind == "x-server-lost" and
                                                           shown - played > 1):
                fail(f"{kind}: the recording plays {played} frames of the {shown} shown")
            print(f"{kind}: {played} of {shown} frames kept; {err.strip()!r}")
    return scenario


def full_disk(stack, folder):
    """A tmpfs of two pages, one taken: the recording's room runs out within
    seconds of held keys. Unmounted on every path."""
    mount = os.path.join(folder, "small")
    os.mkdir(mount)
    try:
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=8k", "tmpfs", mount], check=True,
                       capture_output=True)
    except (OSError, subprocess.CalledProcessError) as e:
        print(f"SKIP: cannot mount a tmpfs here: {e}")
        sys.exit(77)
    stack.callback(subprocess.run, ["umount", "-l", mount], check=False)
    with open(os.path.join(mount, "filler"), "wb") as filler:
        filler.write(b"x" * 4096)
    return os.path.join(mount, "game.rec")


def end_game(kind, d, game, window, swap_log):
    """Ends the game as `kind` says; gives its standard error."""
    if kind == "sigterm":
        game.send_signal(signal.SIGTERM)
        return wait_exit(game)[1]
    if kind == "sigkill":
        game.send_signal(signal.SIGKILL)
        game.wait(30)
        return game.communicate(timeout=30)[1]
    if kind == "x-server-lost":
        os.kill(int(os.environ["X_SERVER_PID"]), signal.SIGKILL)
        if game.wait(30) != 1:
            fail(f"the game ended with status {game.returncode} on the lost X server", game)
        return game.communicate(timeout=30)[1]
    # The full disk: the key held down repeats until the room runs out; the game
    # plays on, and ends as asked.
    xdotool("windowfocus", str(window.id), "keydown", "Left")
    err = wait_for(game, "the recording to stop", lambda: stopped(game))
    xdotool("keyup", "Left")
    # Half a second of frames more, however long a busy machine takes to draw them.
    then = read_text(swap_log).count("\n")
    wait_for(game, "the game to play on past its recording's end",
             lambda: True if read_text(swap_log).count("\n") >= then + 30 else None)
    game.send_signal(signal.SIGTERM)
    err += wait_exit(game)[1]
    if not re.fullmatch(r"plimsett: the recording \S+ stopped: No space left on device\n", err):
        fail(f"the full disk: standard error is {err!r}")
    return err


def stopped(game):
    """The one line of standard error that the full disk brings, once it has come."""
    import select
    ready, _, _ = select.select([game.stderr], [], [], 0)
    return game.stderr.readline() if ready else None


SCENARIOS = {
    "game-played-back": Scenario(game_played_back, long=True),
    "replayed-in-window": Scenario(replayed_in_window, long=True),
    "desktop-played-back": desktop_played_back(False),
    "desktop-played-back-openbox": desktop_played_back(True),
    # The start-up question's answer is recorded whichever box asks it.
    "sigterm": Scenario(ending("sigterm"), boxes=True),
    "sigkill": ending("sigkill"),
    "x-server-lost": ending("x-server-lost"),
    "full-disk": Scenario(ending("full-disk"), long=True),
}

if __name__ == "__main__":
    scenario = chosen(SCENARIOS, "PLIMSETT PLIMSETT_HEADLESS", arguments=2)
    # Stopped from outside, the full disk's tmpfs is still unmounted on the way out.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, lambda received, frame: sys.exit(128 + received))
    limit_scenario()
    scenario(sys.argv[1], sys.argv[2])
    zenity.check_unused()
    print("PASS")
