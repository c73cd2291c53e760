#!/usr/bin/env python3
"""The game on the real desktop backend, played from outside like a player.

Usage: desktop_test.py PLIMSETT SCENARIO. Every scenario but no-display runs
under an X server of its own (with-x-server.sh; the fullscreen ones under Xorg
with the dummy driver, the others under Xvfb) with no window manager, and is
run from the game's data folder. The ways of driving the game are in
desktop.py, the measures of what it shows, presents and plays in readings.py.
"""

import glob
import os
import shutil
import sys
import tempfile
import time

import zenity
from desktop import (GAME_CLASS, HOLD, Pad, answer_box, check_game_window, check_menu,
                     close_and_wait, current_mode, end_on_error, exit_by_enter, fail, focus,
                     hold_keys, icons, limit_scenario, menu_after, moving_ball, one_window,
                     openbox, other_window, request_close, screenshot, start, start_fullscreen,
                     start_in_window, still_ball, tap_keys, wait_exit, wait_for, x_display,
                     xdotool)
from readings import (clip_as_played, frame_rate, holds_clip, paddle_x, read_output,
                      swap_logged, swap_times)
from scenarios import NO_SERVER, XORG, Scenario, chosen

STEERED = 40  # pixels: the paddle goes to its left limit, over 200 away, with Left held

# ---- The game's surroundings: its environment ------------------------------

def disk_audio(env, output):
    """SDL's disk driver: the device plays in real time into a raw file."""
    return dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=output)


# ---- Scenarios --------------------------------------------------------------

def window_and_keys(plimsett):
    """No to fullscreen; the window is right and shows the menu over a standing
    ball. Enter (Play Again is highlighted at start) takes the menu away and the
    ball moves from frame to frame; Escape brings the menu back over a standing
    ball. Down highlights Exit and Enter ends the game with status 0; were Down
    lost, Enter would resume play instead."""
    d, game, window = start_in_window(plimsett)
    menu, _ = still_ball(d, game)
    hold_keys(window, "Return")
    play = moving_ball(d, game)
    check_menu(game, menu, play)
    hold_keys(window, "Escape")
    menu_again, _ = still_ball(d, game)
    check_menu(game, menu_again, play, reference=menu)
    hold_keys(window, "Down")
    exit_by_enter(game, window)


def taps(plimsett):
    """Keys tapped quickly (pressed and released 5 ms apart, within one frame)
    all count. Twelve taps of Escape take the menu away and bring it back, six
    times each. In the menu, Down then Up move the highlight away and back, so
    Enter plays again; a held Left then pushes the paddle to the left. Escape
    brings the menu back, Down highlights Exit and Enter ends the game."""
    d, game, window = start_in_window(plimsett)
    menu, _ = still_ball(d, game)
    for tap in range(12):
        tap_keys(window, "Escape")
        menu_after(d, game, menu, shown=tap % 2 == 1)
    tap_keys(window, "Down", "Up")
    hold_keys(window, "Return")
    before = paddle_x(moving_ball(d, game))
    if before is None:
        fail("no paddle in play", game)
    xdotool("windowfocus", str(window.id), "keydown", "Left")

    def steered():
        now = paddle_x(screenshot(d, game))
        return True if now is not None and now <= before - STEERED else None

    wait_for(game, "the paddle to move left with Left held", steered)
    xdotool("keyup", "Left")
    tap_keys(window, "Escape")
    menu_after(d, game, menu, shown=True)
    tap_keys(window, "Down")
    exit_by_enter(game, window)


def system_keys(plimsett):
    """Keys with Alt, and F10, are system keys that the game never sees: Alt+Escape
    leaves the menu up, so Down then highlights Exit and Enter ends the game."""
    _, game, window = start_in_window(plimsett)
    hold_keys(window, "alt+Escape", "F10", "Down", "Return")
    wait_exit(game)


def alt_f4(plimsett):
    """Alt+F4 closes the window as desktops do, status 0."""
    _, game, window = start_in_window(plimsett)
    xdotool("windowfocus", str(window.id), "key", "alt+F4")
    wait_exit(game)


def close_request(plimsett):
    """A close request from outside ends the game with status 0."""
    close_and_wait(*start_in_window(plimsett))


def fullscreen(plimsett, leave):
    """Yes to fullscreen where the display has an 800 x 600 mode: the display is
    in that mode while the game runs, the window covers it, and the desktop's
    own mode is back once the game has ended (with status 0)."""
    d, game, window, desktop_mode = start_fullscreen(plimsett)
    leave(d, window)
    wait_exit(game)
    if current_mode() != desktop_mode:
        fail(f"the display is left in {current_mode()}, not {desktop_mode}")


def fullscreen_exit(plimsett):
    fullscreen(plimsett, lambda d, window: hold_keys(window, "Down", "Return"))


def fullscreen_close(plimsett):
    fullscreen(plimsett, request_close)


def fullscreen_fallback_yes(plimsett):
    """Yes to fullscreen on a display with no 800 x 600 mode: the fallback question,
    and Yes there plays in a window."""
    d = x_display()
    game = start(plimsett)
    answer_box(d, game, "Start FullScreen?", "Return")
    answer_box(d, game, "Kado GL", "Return")
    window = one_window(d, game, "Plimsett")
    check_game_window(d, game, window)
    close_and_wait(d, game, window)


def fullscreen_fallback_no(plimsett):
    """No to the fallback question: "Program Will Now Close." in the box "ERROR",
    no game window ever, status 0."""
    d = x_display()
    game = start(plimsett)
    answer_box(d, game, "Start FullScreen?", "Return")
    answer_box(d, game, "Kado GL", "Escape")
    end_on_error(d, game)


def no_textures(plimsett):
    """Run from a folder with the clips but no texture folder, as a copy with no
    data folder of its own beside it, so it stays there: the window opens and
    goes again, "Initialization Failed." comes in the box "ERROR" with no game
    window left, and answering it ends the game with status 0."""
    d = x_display()
    with tempfile.TemporaryDirectory() as folder:
        for clip in glob.glob("*.wav"):
            shutil.copy(clip, folder)
        copy = shutil.copy(plimsett, folder)
        game = start(copy, cwd=folder)
        answer_box(d, game, "Start FullScreen?", "Escape")
        end_on_error(d, game)


def from_empty_folder(plimsett, own_texture_folder=False):
    """Started from a fresh empty folder, the game finds the build's data folder
    beside itself: its menu comes up over the textured ball, and it goes when
    it is closed."""
    with tempfile.TemporaryDirectory() as folder:
        if own_texture_folder:
            os.mkdir(os.path.join(folder, "texture"))
            with open(os.path.join(folder, "texture", "brick.bmp"), "wb") as brick:
                brick.write(b"BM")
        d, game, window = start_in_window(os.path.abspath(plimsett), cwd=folder)
        still_ball(d, game)
        close_and_wait(d, game, window)


def from_unrelated_texture_folder(plimsett):
    """The same from a folder with a texture folder of its own, as a user's
    project may have, that holds none of the game's textures: the game still
    goes to its own data folder and plays."""
    from_empty_folder(plimsett, own_texture_folder=True)


def quiet_from_root(plimsett):
    """Started from /, with SDL's ALSA driver forced on a machine without a sound
    card: the menu comes up with its textures, Enter plays a point that nobody
    returns, the menu comes back, Down and Enter choose Exit; over all of it the
    game writes nothing to standard output or standard error (libasound's own
    complaints included)."""
    d, game, window = start_in_window(os.path.abspath(plimsett),
                                      env=dict(os.environ, SDL_AUDIODRIVER="alsa"), cwd="/")
    menu, _ = still_ball(d, game)
    hold_keys(window, "Return")
    play = moving_ball(d, game)
    check_menu(game, menu, play)
    still_ball(d, game)  # the point is over: the menu is back
    hold_keys(window, "Down", "Return")
    out, err = wait_exit(game)
    if out or err:
        fail(f"the game wrote to the terminal:\n--- stdout ---\n{out}\n--- stderr ---\n{err}")


def manual_audio_drivers():
    """The sound drivers plimsett(6) names under SDL_AUDIODRIVER."""
    page = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop", "man",
                        "plimsett.6")
    with open(page, encoding="utf-8") as text:
        lines = text.read().split(".TP\n")
    entry = next(e for e in lines if e.startswith(".B SDL_AUDIODRIVER\n"))
    return [line.split()[1].rstrip(",") for line in entry.splitlines()[1:]
            if line.startswith((".B ", ".BR "))]


def quiet_drivers(plimsett):
    """With each sound driver the manual page names and no sound server to be
    found (a private, empty runtime folder), the game opens, is closed and
    writes nothing to standard output or standard error."""
    drivers = manual_audio_drivers()
    if not drivers:
        fail("plimsett(6) names no sound driver under SDL_AUDIODRIVER")
    with tempfile.TemporaryDirectory() as runtime:
        for driver in drivers:
            env = dict(os.environ, SDL_AUDIODRIVER=driver, XDG_RUNTIME_DIR=runtime,
                       PULSE_SERVER=f"unix:{runtime}/none", PIPEWIRE_REMOTE="none")
            env.pop("PIPEWIRE_DEBUG", None)
            out, err = close_and_wait(*start_in_window(plimsett, env=env))
            if out or err:
                fail(f"with SDL_AUDIODRIVER={driver} the game wrote to the terminal:\n"
                     f"--- stdout ---\n{out}\n--- stderr ---\n{err}")
            print(f"{driver}: quiet")


def quiet_environments(plimsett):
    """Settings a player may have that the libraries the game loads would
    complain of, each played from the menu into a point and closed: nothing on
    standard output or standard error. Mesa's shader cache in a folder it
    cannot use (not a folder, or a file where its own folder goes; the named
    cache folder taking precedence over XDG_CACHE_HOME), and Wayland asked for
    with no runtime folder (libwayland's complaint; the game plays on X11).
    Where the player's cache folder works, Mesa still caches there."""
    with tempfile.TemporaryDirectory() as folder:
        occupied, fresh, named = (os.path.join(folder, n) for n in ("occupied", "fresh", "named"))
        os.mkdir(occupied)
        open(os.path.join(occupied, "mesa_shader_cache"), "w").close()
        cases = [  # name, settings, the folder the cache must be in
            ("cache home a device", {"XDG_CACHE_HOME": "/dev/null"}, None),
            ("cache folder a file", {"XDG_CACHE_HOME": occupied}, None),
            ("named cache a device", {"MESA_SHADER_CACHE_DIR": "/dev/null",
                                      "XDG_CACHE_HOME": fresh}, None),
            ("cache home to be made", {"XDG_CACHE_HOME": fresh}, fresh),
            ("named cache over a device", {"MESA_SHADER_CACHE_DIR": named,
                                           "XDG_CACHE_HOME": "/dev/null"}, named),
            ("Wayland without a runtime folder", {"SDL_VIDEODRIVER": "wayland",
                                                  "XDG_RUNTIME_DIR": ""}, None),
        ]
        for name, settings, cached in cases:
            env = {k: v for k, v in os.environ.items()
                   if not k.startswith("MESA_") and k != "XDG_CACHE_HOME"}
            d, game, window = start_in_window(plimsett, env=dict(env, **settings))
            still_ball(d, game)
            hold_keys(window, "Return")
            moving_ball(d, game)
            out, err = close_and_wait(d, game, window)
            if out or err:
                fail(f"{name}: the game wrote to the terminal:\n"
                     f"--- stdout ---\n{out}\n--- stderr ---\n{err}")
            cache = os.path.join(cached or folder, "mesa_shader_cache")
            if cached is not None and not (os.path.isdir(cache) and os.listdir(cache)):
                fail(f"{name}: Mesa cached nothing in {cached}")
            print(f"{name}: quiet")


def entry_value(key):
    """A value of the menu entry, as the source tree writes it."""
    path = os.path.join(os.path.dirname(__file__), "..", "..", "desktop", "plimsett.desktop.in")
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            name, _, value = line.strip().partition("=")
            if name == key:
                return value
    fail(f"the menu entry has no {key}")


def identity(plimsett):
    """The desktop matches the window to its menu entry: its WM_CLASS is the
    entry's name with the entry's StartupWMClass, and it carries the game's
    icon, at least 48 x 48 with transparent corners around an opaque middle.
    A damaged icon file leaves the window without an icon, silently, and the
    game plays on; a class the player names for SDL stays."""
    d = x_display()
    with tempfile.TemporaryDirectory() as folder:
        shutil.copytree("texture", os.path.join(folder, "texture"))
        for clip in glob.glob("*.wav"):
            shutil.copy(clip, folder)
        with open("plimsett.png", "rb") as icon, open(os.path.join(folder, "plimsett.png"),
                                                      "wb") as damaged:
            damaged.write(icon.read()[:4096])  # the header and part of the picture
        cases = [  # name, folder, environment, WM_CLASS, whether an icon comes
            ("shipped", ".", os.environ, ("plimsett", entry_value("StartupWMClass")), True),
            ("damaged icon", folder, os.environ, GAME_CLASS, False),
            ("class named", ".", dict(os.environ, SDL_VIDEO_X11_WMCLASS="Other"),
             ("Other", "Other"), True),
        ]
        for name, cwd, env, classes, with_icon in cases:
            game = start(os.path.abspath(plimsett), env=env, cwd=cwd)
            answer_box(d, game, "Start FullScreen?", "Escape")
            window = one_window(d, game, "Plimsett")
            if window.get_wm_class() != classes:
                fail(f"{name}: WM_CLASS is {window.get_wm_class()}, not {classes}", game)
            pictures = icons(d, window)
            if not with_icon and pictures:
                fail(f"{name}: the window has an icon", game)
            if with_icon:
                width, height, pixels = max(pictures, default=(0, 0, []))
                if width < 48 or height < 48:
                    fail(f"{name}: the largest icon is {width} x {height}", game)
                corner, middle = pixels[0] >> 24, pixels[(height // 2) * width + width // 2] >> 24
                if (corner, middle) != (0, 255):
                    fail(f"{name}: the icon's corner and middle have alpha {corner}, {middle}",
                         game)
            still_ball(d, game)  # plays, with its textures
            out, err = close_and_wait(d, game, window)
            if out or err:
                fail(f"{name}: the game wrote to the terminal:\n{out}{err}")


def sound_return(plimsett):
    """With Left held from the menu on, Enter starts the rally; the paddle, pushed
    against its left limit, meets the ball on its first approach, and the
    return's "tennis.wav" reaches the sound device sample for sample."""
    expected, _ = clip_as_played("tennis.wav")
    with tempfile.TemporaryDirectory() as folder:
        output = os.path.join(folder, "sound.raw")
        d, game, window = start_in_window(plimsett, env=disk_audio(os.environ, output))
        xdotool("windowfocus", str(window.id), "keydown", "Left", "keydown", "Return",
                "sleep", HOLD, "keyup", "Return")
        wait_for(game, '"tennis.wav" in the sound output',
                 lambda: holds_clip(read_output(output), expected))
        xdotool("keyup", "Left")
        close_and_wait(d, game, window)


def sound_point_end(plimsett):
    """Enter starts the rally and nobody plays: the ball gets past the player and
    "youlost.wav" plays to its end while the game waits. All of its samples
    reach the device, no frame is presented for about the clip's length (the
    only such pause of the run), and then the menu is back over a standing ball."""
    expected, seconds = clip_as_played("youlost.wav")
    with tempfile.TemporaryDirectory() as folder:
        output = os.path.join(folder, "sound.raw")
        swaps = os.path.join(folder, "swaps")
        d, game, window = start_in_window(plimsett,
                                          env=swap_logged(disk_audio(os.environ, output), swaps))
        hold_keys(window, "Return")
        wait_for(game, '"youlost.wav" in the sound output',
                 lambda: holds_clip(read_output(output), expected))
        still_ball(d, game)
        close_and_wait(d, game, window)
        times = swap_times(swaps)
    gaps = sorted(b - a for a, b in zip(times, times[1:]))
    # SDL's disk driver plays a little fast (it waits whole milliseconds per
    # buffer: the clip of 1.15 s drains in about 1.12), and a busy machine may
    # overrun.
    if not 0.9 * seconds <= gaps[-1] <= seconds + 1.0:
        fail(f"the longest pause between frames is {gaps[-1]:.3f} s; the clip lasts {seconds:.3f} s")
    if len(gaps) > 1 and gaps[-2] > 0.5:
        fail(f"a second pause of {gaps[-2]:.3f} s between frames")
    print(f"the game held for {gaps[-1]:.3f} s; the clip lasts {seconds:.3f} s")


def pace(plimsett):
    """The game presents no more than about 60 frames a second: its swaps, logged
    by the preloaded swap_log library over three seconds of play, come at most
    66 a second (a 1/60 s timer on Xvfb, which offers no vsync)."""
    with tempfile.TemporaryDirectory() as folder:
        swaps = os.path.join(folder, "swaps")
        d, game, window = start_in_window(plimsett, env=swap_logged(os.environ, swaps))
        hold_keys(window, "Return")
        begin = time.monotonic()  # the clock the library reads, CLOCK_MONOTONIC

        def three_seconds():
            times = [t for t in swap_times(swaps) if t >= begin]
            return times if len(times) > 1 and times[-1] - times[0] >= 3.0 else None

        times = wait_for(game, "three seconds of frames", three_seconds)
        close_and_wait(d, game, window)
    rate = frame_rate(times)
    print(f"{len(times)} frames in {times[-1] - times[0]:.3f} s: {rate:.1f} a second")
    if rate > 66.0:
        fail(f"the game presents {rate:.1f} frames a second")


CLIP_PLAYING = 0.25  # seconds without a frame: the end-of-point clip is playing


def keys_in_point_end_clip(plimsett, folder, send):
    """Enter starts the rally and nobody plays; once the frames stop for the
    clip at the end of the point, `send(window)` sends keys while it plays, so
    that they all arrive together after it. Gives the game, its window and the
    display, once a frame has come after the keys."""
    _, seconds = clip_as_played("youlost.wav")
    swaps = os.path.join(folder, "swaps")
    env = swap_logged(disk_audio(os.environ, os.path.join(folder, "sound.raw")), swaps)
    d, game, window = start_in_window(plimsett, env=env)
    hold_keys(window, "Return")

    def clip_playing():
        times = swap_times(swaps)
        return True if times and time.monotonic() - times[-1] >= CLIP_PLAYING else None

    wait_for(game, "the frames to stop for the end-of-point clip", clip_playing)
    sent = time.monotonic()
    send(window)
    done = time.monotonic()

    def next_frame():
        times = swap_times(swaps)
        return times if times and times[-1] > done else None

    times = wait_for(game, "a frame after the keys", next_frame)
    pause = min(t for t in times if t > done) - max(t for t in times if t < sent)
    if pause < 0.5 * seconds:  # the keys must have gone in the clip's pause, not another
        fail(f"the keys went in a pause of {pause:.3f} s, not the clip of {seconds:.3f} s", game)
    return game, window, d


def enter_then_up(plimsett):
    """In the menu after a point, Enter tapped then Up held, both while the clip
    plays: Play Again takes the menu away and the game plays on with Up held
    (were Up seen with Enter, the highlight would move to Exit first and the
    game would end)."""
    def send(window):
        tap_keys(window, "Return")
        xdotool("keydown", "Up")

    with tempfile.TemporaryDirectory() as folder:
        game, window, d = keys_in_point_end_clip(plimsett, folder, send)
        moving_ball(d, game)
        time.sleep(0.5)
        if game.poll() is not None:
            fail(f"the game ended (status {game.returncode}) after Enter then Up", game)
        xdotool("keyup", "Up")
        close_and_wait(d, game, window)


def up_then_enter(plimsett):
    """In the menu after a point, Up tapped then Enter tapped while the clip
    plays: the highlight moves to Exit and Enter then ends the game, status 0."""
    with tempfile.TemporaryDirectory() as folder:
        game, _, _ = keys_in_point_end_clip(plimsett, folder,
                                            lambda window: tap_keys(window, "Up", "Return"))
        wait_exit(game, what="the game did not end after Up then Enter")


def controller(plimsett):
    """A game controller plays as the keyboard does. From the menu at start, the
    D-pad's Down highlights Exit and A (south) ends the game with status 0.
    Again: A plays, Start brings the menu up over a standing ball, the
    stick pushed down and let go highlights Exit, and A ends the game."""
    with tempfile.TemporaryDirectory() as folder:
        pad = Pad(folder)
        d, game, window = start_in_window(plimsett, env=pad.preloaded(os.environ))
        still_ball(d, game)
        pad.hold(window, "dpdown")
        pad.send("press a")
        wait_exit(game, what="the game did not end after A")

        pad = Pad(folder)
        d, game, window = start_in_window(plimsett, env=pad.preloaded(os.environ))
        menu, _ = still_ball(d, game)
        pad.hold(window, "a")
        play = moving_ball(d, game)
        check_menu(game, menu, play)
        pad.hold(window, "start")
        menu_again, _ = still_ball(d, game)
        check_menu(game, menu_again, play, reference=menu)
        pad.send("axis lefty 30000")
        time.sleep(float(HOLD))
        pad.send("axis lefty 0", "press a")
        wait_exit(game, what="the game did not end after A")


def controller_focus(plimsett):
    """A controller counts only while the game window has the focus, as keys do.
    In the menu at start, the D-pad's Down highlights Exit. With the focus on
    another window, A, Down (which would highlight Play Again) and a press of Up
    kept held over the focus's return do nothing; back in the game, A ends it
    with status 0. Only pictures of frames are counted, not
    looked at, so the same runs under a window manager that frames and places
    the windows."""
    d = x_display()
    with tempfile.TemporaryDirectory() as folder:
        pad = Pad(folder)
        swaps = os.path.join(folder, "swaps")
        game = start(plimsett, env=pad.preloaded(swap_logged(os.environ, swaps)))
        answer_box(d, game, "Start FullScreen?", "Escape")
        window = one_window(d, game, "Plimsett")
        wait_for(game, "the game's frames", lambda: True if len(swap_times(swaps)) > 30 else None)
        pad.hold(window, "dpdown")
        other = other_window(d, "other")
        one_window(d, game, "other")
        pad.hold(other, "a", "dpdown")
        pad.send("press dpup")
        time.sleep(float(HOLD))
        if game.poll() is not None:
            fail("A ended the game with the focus on another window", game)
        focus(window)
        time.sleep(float(HOLD))
        pad.send("release dpup")
        time.sleep(float(HOLD))
        pad.send("press a")
        wait_exit(game, what="A in the game did not end it")
        other.destroy()
        d.flush()


def controller_focus_openbox(plimsett):
    with openbox():
        controller_focus(plimsett)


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
    "taps": taps,
    "system-keys": system_keys,
    "alt-f4": alt_f4,
    "close-request": close_request,
    "fullscreen-exit": Scenario(fullscreen_exit, XORG),
    "fullscreen-close": Scenario(fullscreen_close, XORG),
    "fullscreen-fallback-yes": Scenario(fullscreen_fallback_yes, boxes=True),
    "fullscreen-fallback-no": Scenario(fullscreen_fallback_no, boxes=True),
    "no-textures": Scenario(no_textures, boxes=True),
    "from-empty-folder": from_empty_folder,
    "from-unrelated-texture-folder": from_unrelated_texture_folder,
    "quiet-from-root": quiet_from_root,
    "quiet-drivers": quiet_drivers,
    "quiet-environments": Scenario(quiet_environments, long=True),
    "identity": identity,
    "sound-return": sound_return,
    "sound-point-end": sound_point_end,
    "pace": pace,
    "enter-then-up": enter_then_up,
    "up-then-enter": up_then_enter,
    "controller": controller,
    "controller-focus": controller_focus,
    "controller-focus-openbox": controller_focus_openbox,
    "no-display": Scenario(no_display, NO_SERVER, boxes=True),
}

if __name__ == "__main__":
    scenario = chosen(SCENARIOS, "PLIMSETT")
    limit_scenario()
    scenario(sys.argv[1])
    zenity.check_unused()
    print("PASS")
