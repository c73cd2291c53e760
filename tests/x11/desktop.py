"""Driving the real game from outside, as a player and a desktop would.

The game runs as its own process under a private X server with no window
manager (with-x-server.sh). Windows are found by their titles through
python3-xlib, keys are sent with xdotool, a close request is the
WM_DELETE_WINDOW message a window manager would send, and screenshots are read
from the X server. Every wait polls until a deadline, so a slow machine only
takes longer.
"""

import contextlib
import os
import subprocess
import sys
import tempfile
import time

import zenity
# The processes' part, which the Wayland scenarios share; named here too, so
# that every scenario takes what it needs from this one module.
from processes import (OWNER, SCENARIO_LIMIT, TIMEOUT, children, fail,  # noqa: F401
                       game_environment, launch, limit_scenario, output, read_proc, started,
                       stop, wait_exit, wait_for, where_waiting, within)
from readings import MENU_BUTTONS, MENU_CHANGE, ball_position, distance, region_difference

HOLD = "0.3"  # seconds a game key is held, long enough for a frame to see it
TAP = "0.005"  # seconds a tapped key is held, less than a frame
SCREEN = (800, 600)  # the game's drawing area, at (0, 0) with no window manager
STILL = 1.0  # pixels: the ball's blue centre wanders less than this as it spins in place
MOVED = 3.0  # pixels: a moving ball goes further within a few frames (about 2 a frame)
SHOTS = 4  # pictures of different frames that show the ball standing
TAP_SEEN = 5.0  # seconds for a tap's effect to show, however busy the machine
# WM_CLASS (instance, class): the menu entry's name and its StartupWMClass.
GAME_CLASS = ("plimsett", "Plimsett")


def start(command, env=None, cwd=None, own_group=False):
    """Starts the game, with zenity present or absent as the scenario runs
    (zenity.py); `own_group` gives it a process group of its own (its id the
    game's), which whatever the game starts stays in."""
    if isinstance(command, str):
        command = [command]
    return launch(command, game_environment(zenity.arrange(env)), cwd=cwd,
                  start_new_session=own_group)


# ---- Windows and boxes -------------------------------------------------------

def x_display():
    from Xlib import display
    return display.Display()


def title(d, window):
    for name in ("_NET_WM_NAME", "WM_NAME"):
        prop = window.get_full_property(d.intern_atom(name), 0)
        if prop is not None and prop.value:
            value = prop.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else value
    return None


def shown_windows(d, name):
    """The mapped top-level windows titled `name`: root's children, or with a
    window manager that frames them, its frames' children."""
    from Xlib import X, error
    found = []
    for top in d.screen().root.query_tree().children:
        try:
            if top.get_attributes().map_state != X.IsViewable:
                continue
            for window in [top, *top.query_tree().children]:
                if title(d, window) == name:
                    found.append(window)
                    break
        except error.XError:
            pass  # gone while we looked
    return found


@contextlib.contextmanager
def running_manager(name, command, home, given=None):
    """`command`, a window manager, for the time of a `with` (which gets
    `given`): started on the test's own display, waited for until it owns the
    root (every manager sets _NET_SUPPORTING_WM_CHECK there) and handles
    windows (wait_managing), and stopped on every way out, after which its
    folder `home` goes."""
    from Xlib import X
    manager = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, XDG_CONFIG_HOME=f"{home.name}/config",
                                        XDG_CACHE_HOME=f"{home.name}/cache",
                                        XDG_RUNTIME_DIR=home.name))
    try:
        d = x_display()
        check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
        deadline = time.monotonic() + TIMEOUT
        while d.screen().root.get_full_property(check, X.AnyPropertyType) is None:
            if manager.poll() is not None or time.monotonic() > deadline:
                sys.exit(f"FAIL: {name} did not start")
            time.sleep(0.05)
        wait_managing(d, name, manager, deadline)
        d.close()
        yield given
    finally:
        manager.terminate()
        try:
            manager.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            manager.kill()
            sys.exit(f"FAIL: {name} did not end within {TIMEOUT:.0f} s of being asked to")
        finally:
            home.cleanup()


def wait_managing(d, name, manager, deadline):
    """Waits until the manager handles what it is sent. openbox 3.6 sets its
    check before its start-up is over, and events it reads during the rest of
    it wait, unhandled, until another event reaches it: a box mapped then
    stays unmapped for ever, since the box sends nothing more. So a probe
    window is mapped, and the root touched each poll, until the probe is in
    _NET_CLIENT_LIST; then the probe goes, and the manager is waited for until
    it has let go of it, so that nothing it still does to the probe's id meets
    a window of the game's that the server gives the same id."""
    from Xlib import X, Xatom
    root = d.screen().root
    client_list = d.intern_atom("_NET_CLIENT_LIST")
    touch = d.intern_atom("_PLIMSETT_TEST_TOUCH")

    def listed(window):
        prop = root.get_full_property(client_list, Xatom.WINDOW)
        return prop is not None and window.id in prop.value

    def wait(what, done):
        while not done():
            if manager.poll() is not None or time.monotonic() > deadline:
                sys.exit(f"FAIL: {name} did not {what}")
            root.change_property(touch, Xatom.CARDINAL, 32, [0])
            d.sync()
            time.sleep(0.05)

    probe = root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
    probe.set_wm_name("plimsett-test-probe")
    probe.map()
    wait("manage a window", lambda: listed(probe))
    probe.destroy()
    wait("let a destroyed window go", lambda: not listed(probe))
    root.delete_property(touch)
    d.sync()


def openbox():
    """A real window manager for the time of a `with`: openbox. It gets
    folders of its own for its settings and its log, so that it runs with
    Debian's settings whatever the user's own are, and leaves nothing in the
    user's home."""
    home = tempfile.TemporaryDirectory(prefix="plimsett-openbox.", ignore_cleanup_errors=True)
    return running_manager("openbox", ["openbox", "--sm-disable"], home)


def i3():
    """A tiling window manager for the time of a `with`: i3, with a config of
    its own (a font and its IPC socket in its own folder; without a config it
    starts its first-run wizard), no bar and no key bindings. Gives the
    socket's path, for i3-msg."""
    home = tempfile.TemporaryDirectory(prefix="plimsett-i3.", ignore_cleanup_errors=True)
    config = os.path.join(home.name, "config")
    socket_path = os.path.join(home.name, "ipc")
    with open(config, "w") as f:
        f.write(f"font pango:monospace 8\nipc-socket {socket_path}\n")
    return running_manager("i3", ["i3", "-c", config], home, socket_path)


def i3_msg(socket_path, *command):
    """A command to the i3 at `socket_path`; gives its answer."""
    try:
        run = subprocess.run(["i3-msg", "-s", socket_path, *command], capture_output=True,
                             text=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        sys.exit(f"FAIL: i3-msg {' '.join(command)} did not finish within {TIMEOUT:.0f} s")
    if run.returncode != 0:
        sys.exit(f"FAIL: i3-msg {' '.join(command)}: {run.stdout}{run.stderr}")
    return run.stdout


def other_window(d, name):
    """A small window of the test's own, shown beside the game's, to take the focus."""
    from Xlib import X
    screen = d.screen()
    window = screen.root.create_window(850, 50, 120, 120, 0, screen.root_depth,
                                       background_pixel=screen.white_pixel,
                                       event_mask=X.StructureNotifyMask)
    window.set_wm_name(name)
    window.map()
    d.flush()
    return window


def focus(window):
    xdotool("windowfocus", "--sync", str(window.id))


def one_window(d, game, name):
    def look():
        windows = shown_windows(d, name)
        return windows[0] if len(windows) == 1 else None
    return wait_for(game, f'the window "{name}"', look)


def xdotool(*args):
    try:
        subprocess.run(["xdotool", *args], check=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        sys.exit(f"FAIL: xdotool {' '.join(args)} did not finish within {TIMEOUT:.0f} s")


def answer_box(d, game, caption, key):
    """Finds the message box by its caption and answers it with one key."""
    box = one_window(d, game, caption)
    xdotool("windowfocus", str(box.id), "key", key)
    wait_for(game, f'the box "{caption}" to go', lambda: None if shown_windows(d, caption) else True)


def end_on_error(d, game):
    """The box "ERROR" comes with no game window on screen; answering it ends the
    game with status 0."""
    error = one_window(d, game, "ERROR")
    if shown_windows(d, "Plimsett"):
        fail('a game window is on screen with the box "ERROR"', game)
    xdotool("windowfocus", str(error.id), "key", "Return")
    wait_exit(game)


def hold_keys(window, *keys):
    """Presses and releases each key in turn on the window, each held for a few frames."""
    args = ["windowfocus", str(window.id)]
    for key in keys:
        args += ["keydown", key, "sleep", HOLD, "keyup", key, "sleep", HOLD]
    xdotool(*args)


def tap_keys(window, *keys):
    """Taps each key in turn, pressed and released 5 ms apart as a quick finger
    or xdotool's own key command does, a tenth of a second between taps."""
    args = ["windowfocus", str(window.id)]
    for key in keys:
        args += ["keydown", "--delay", "0", key, "sleep", TAP, "keyup", "--delay", "0", key,
                 "sleep", "0.1"]
    xdotool(*args)


class Pad:
    """A game controller played from outside: the virtual pad that the preloaded
    virtual_pad library attaches in the game, driven by the lines appended to
    its script, one change of a button or of the stick a line."""

    def __init__(self, folder):
        self.script = os.path.join(folder, "pad")
        open(self.script, "w").close()

    def preloaded(self, env):
        library = os.environ.get("PLIMSETT_VIRTUAL_PAD_LIBRARY")
        if not library:
            sys.exit("FAIL: PLIMSETT_VIRTUAL_PAD_LIBRARY does not name the virtual_pad library")
        preload = " ".join(filter(None, (env.get("LD_PRELOAD"), library)))
        return dict(env, LD_PRELOAD=preload, PLIMSETT_PAD_SCRIPT=self.script)

    def send(self, *lines):
        with open(self.script, "a") as script:
            script.write("".join(line + "\n" for line in lines))

    def hold(self, window, *buttons):
        """Presses and releases each button in turn, each held for a few frames,
        with `window` focused first."""
        focus(window)
        for button in buttons:
            self.send(f"press {button}")
            time.sleep(float(HOLD))
            self.send(f"release {button}")
            time.sleep(float(HOLD))


def request_close(d, window):
    from Xlib import X, protocol
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=0)
    d.flush()


def icons(d, window):
    """The pictures of _NET_WM_ICON: (width, height, ARGB pixels) each."""
    prop = window.get_full_property(d.intern_atom("_NET_WM_ICON"), 0)
    values = [] if prop is None else list(prop.value)
    found = []
    while len(values) >= 2:
        width, height = values[0], values[1]
        if width * height == 0 or len(values) < 2 + width * height:
            fail(f"_NET_WM_ICON is cut short: {width} x {height} in {len(values)} values")
        found.append((width, height, values[2:2 + width * height]))
        values = values[2 + width * height:]
    return found


def check_game_window(d, game, window, framed=False):
    """Its class, and where nothing frames it (`framed` false: no window
    manager, or a fullscreen window), its place and size."""
    classes = window.get_wm_class()
    if classes != GAME_CLASS:
        fail(f"WM_CLASS is {classes}, not {GAME_CLASS}", game)
    if framed:
        return  # the manager's frame decides (window_fit_test.py)
    from Xlib import X
    root = d.screen().root

    def place():
        geometry = window.get_geometry()
        origin = window.translate_coords(root, 0, 0)
        return (geometry.width, geometry.height), (-origin.x, -origin.y)

    # No frame: the drawing area is the 800 x 600 asked for, at (0, 0). A
    # manager frames a fullscreen window first and takes the frame away once
    # it has read the window's state: that is waited for.
    if root.get_full_property(d.intern_atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType):
        deadline = time.monotonic() + TIMEOUT
        while place() != (SCREEN, (0, 0)) and time.monotonic() < deadline:
            time.sleep(0.05)
    (width, height), (x, y) = place()
    if (width, height) != SCREEN or (x, y) != (0, 0):
        fail(f"window is {width}x{height} at {x},{y}", game)


def open_game(d, game, fullscreen_key="Escape", framed=False):
    """Answers the start-up question (Escape is No) and gives the game window."""
    answer_box(d, game, "Start FullScreen?", fullscreen_key)
    window = one_window(d, game, "Plimsett")
    check_game_window(d, game, window, framed)
    return window


_randr_display = []  # the one connection current_mode asks through, once opened


def current_mode():
    """The display's current mode, such as "1024x768": the first lit CRTC's, as
    `xrandr --current` marks it. Asked through RandR on a connection kept open,
    not by starting xrandr, which on a busy machine can take longer than the
    second some scenarios allow the mode to come back in."""
    from Xlib.ext import randr
    if not _randr_display:
        _randr_display.append(x_display())
    root = _randr_display[0].screen().root
    resources = randr.get_screen_resources_current(root)
    sizes = {mode.id: f"{mode.width}x{mode.height}" for mode in resources.modes}
    for crtc in resources.crtcs:
        mode = randr.get_crtc_info(root, crtc, resources.config_timestamp).mode
        if mode:
            return sizes.get(mode)
    return None


# ---- Openings and endings -----------------------------------------------------

def start_in_window(command, framed=False, **options):
    """The opening most scenarios share: the game started (`options` as for
    start), No to fullscreen, the window checked (`framed`: under a window
    manager). Gives the display connection, the game and its window."""
    d = x_display()
    game = start(command, **options)
    return d, game, open_game(d, game, framed=framed)


def start_fullscreen(command, framed=False, **options):
    """Yes to fullscreen on a display with an 800 x 600 mode that it is not in:
    the display switches to it and the menu is drawn, textures and all. Gives
    the display connection, the game, its window and the desktop's own mode."""
    d = x_display()
    desktop_mode = current_mode()
    if desktop_mode == "800x600":
        fail("the display is in 800 x 600 before the game starts")
    game = start(command, **options)
    window = open_game(d, game, "Return", framed)
    wait_for(game, "the display in 800 x 600", lambda: current_mode() == "800x600" or None)
    still_ball(d, game)
    return d, game, window, desktop_mode


def exit_by_enter(game, window):
    """With Exit highlighted, Enter ends the game with status 0; the key is held
    down until then, so no release can come first."""
    xdotool("windowfocus", str(window.id), "keydown", "Return")
    wait_exit(game, what="the game did not end after Enter")
    xdotool("keyup", "Return")


def close_and_wait(d, game, window):
    """A close request, as a window manager sends one; the game ends with status 0."""
    request_close(d, window)
    return wait_exit(game)


# ---- Screenshots --------------------------------------------------------------

class Picture:
    """The game's drawing area as the X server shows it: rows of red, green, blue."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]


def screenshot(d, game):
    """What the screen shows at (0, 0) over the game's size, read from the root
    window as xwd -root would read it."""
    return screen_area(d, game, 0, 0, *SCREEN)


def screen_area(d, game, x, y, width, height):
    """What the screen shows over a rectangle, read from the root window."""
    from Xlib import X
    image = d.screen().root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    formats = {f.depth: f.bits_per_pixel for f in d.display.info.pixmap_formats}
    if image.depth != 24 or formats.get(24) != 32 or d.display.info.image_byte_order != X.LSBFirst:
        fail(f"unexpected screen format: depth {image.depth}, {formats}", game)
    data = image.data
    rgb = bytearray(width * height * 3)
    rgb[0::3] = data[2::4]  # each pixel is blue, green, red, pad
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    return Picture(width, height, bytes(rgb))


# ---- Looking at the picture ---------------------------------------------------

def new_pictures(d, game):
    """Screenshots, each of a later frame than the one before (the tunnel rolls
    every frame, so two frames never look alike)."""
    previous = None

    def later():
        picture = screenshot(d, game)
        return picture if previous is None or picture.rgb != previous.rgb else None

    while True:
        previous = wait_for(game, "a new frame on screen", later)
        yield previous


def pictures_with_ball(d, game, what):
    """Screenshots of ever later frames that show the ball, with its place; the
    test fails, saying what it waited for, when none comes within 30 seconds."""
    deadline = time.monotonic() + 30
    for picture in new_pictures(d, game):
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}", game)
        place = ball_position(picture)
        if place is not None:
            yield picture, place


def still_ball(d, game):
    """Waits for the ball to stand (the menu is up) and gives a picture and its place."""
    shots = pictures_with_ball(d, game, "the ball to stand still")
    first, place = next(shots)
    standing = 1
    for picture, now in shots:
        if distance(place, now) >= STILL:
            first, place, standing = picture, now, 1
            continue
        standing += 1
        if standing == SHOTS:
            return first, place


def moving_ball(d, game):
    """Waits for the ball to move between two frames close together (in play)."""
    shots = pictures_with_ball(d, game, "the ball to move")
    _, before = next(shots)
    for picture, place in shots:
        if distance(before, place) >= MOVED:
            return picture
        before = place


def menu_after(d, game, menu, shown):
    """Waits for a frame with the menu up (`shown`) or put away, compared with a
    picture of the menu, and checks that the next frame shows the same."""
    def state(picture):
        return region_difference(picture, menu, MENU_BUTTONS) < MENU_CHANGE

    what = "the menu" if shown else "the menu to go"
    pictures = new_pictures(d, game)
    deadline = time.monotonic() + TAP_SEEN
    for picture in pictures:
        if state(picture) == shown:
            break
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}", game)
    if state(next(pictures)) != shown:
        fail(f"{what} shown for one frame only", game)


def check_menu(game, shown, hidden, reference=None):
    """The buttons' place looks different with the menu than in the scene alone,
    and alike in two pictures of the menu."""
    change = region_difference(shown, hidden, MENU_BUTTONS)
    if change < MENU_CHANGE:
        fail(f"the menu and the scene alone look alike (difference {change:.1f})", game)
    if reference is not None:
        change = region_difference(shown, reference, MENU_BUTTONS)
        if change >= MENU_CHANGE:
            fail(f"two pictures of the menu differ by {change:.1f}", game)
