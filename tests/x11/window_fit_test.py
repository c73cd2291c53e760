#!/usr/bin/env python3
"""The picture is the window: in a window under a window manager, floating
(openbox) or tiling (i3), each started here with a config of its own, the
game's window takes every size the manager gives it, and the scene fills it.

Usage: window_fit_test.py PLIMSETT {openbox,openbox-later,i3,i3-later}, under
Xvfb (with-x-server.sh); the -later ones start the manager once the game plays. The game
starts windowed (No to fullscreen); then, one row of a table at a time, the
manager resizes the window. After each row the window's size, as
the X server has it, is the one the manager gave, and a picture of it shows
the tunnel to every edge (no band of the bare clear colour, or of black, along
one) with the standing ball where a view of the window's very size puts it.
"""

import contextlib
import json
import subprocess
import sys
import time

import zenity
from desktop import (TIMEOUT, Picture, answer_box, fail, hold_keys, i3, i3_msg, one_window,
                     openbox, other_window, start, wait_exit, wait_for, x_display, xdotool)
from readings import ball_position
from scenarios import chosen

CLEAR = (178, 178, 204)  # the game's clear colour: a part of the window no view covers
BLACK = (0, 0, 0)  # a part no frame was drawn into
SCREEN = (1024, 768)  # Xvfb's
# Where the standing ball is, as a share of the view's width and height
# (measured at 800 x 600: its centre at 400, 382.6). A view taller or wider
# than the window puts it lower or further right; at a wrong size the scene's
# edges can still reach the window's.
BALL_PLACE = (0.5, 382.6 / 600)
BALL_SLACK = 3.0  # pixels: the centre of its blue pixels, every second one counted
SETTLED = 0.3  # seconds the window's size stays put before it is judged


def geometry(window):
    g = window.get_geometry()
    return g.width, g.height


def picture(d, window):
    """The window as the screen shows it, read from the root over its visible
    rectangle; None where part of it is off the screen."""
    from Xlib import X
    width, height = geometry(window)
    origin = window.translate_coords(d.screen().root, 0, 0)
    x, y = -origin.x, -origin.y
    if x < 0 or y < 0 or x + width > SCREEN[0] or y + height > SCREEN[1]:
        return None
    image = d.screen().root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    rgb = bytearray(width * height * 3)
    rgb[0::3] = data[2::4]  # each pixel is blue, green, red, pad (checked by desktop.screenshot)
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    return Picture(width, height, bytes(rgb))


def fault(shot):
    """What is wrong with a picture of the window, or None."""
    edges = {
        "top": [(x, 0) for x in range(shot.width)],
        "bottom": [(x, shot.height - 1) for x in range(shot.width)],
        "left": [(0, y) for y in range(shot.height)],
        "right": [(shot.width - 1, y) for y in range(shot.height)],
    }
    for edge, pixels in edges.items():
        if all(shot.pixel(x, y) in (CLEAR, BLACK) for x, y in pixels):
            return f"a bare band along the {edge} edge"
    place = ball_position(shot, (0, shot.height // 2, shot.width, shot.height))
    if place is None:
        return "no ball to be seen"
    expected = (BALL_PLACE[0] * shot.width, BALL_PLACE[1] * shot.height)
    if abs(place[0] - expected[0]) > BALL_SLACK or abs(place[1] - expected[1]) > BALL_SLACK:
        return (f"the ball at {place[0]:.1f}, {place[1]:.1f}, not {expected[0]:.1f}, "
                f"{expected[1]:.1f}: the view is not the window's size")
    return None


def check_fit(d, game, window, row, expected):
    """Waits for the window to take the size `expected()` gives (the manager's
    own account of it) and to keep it a moment, and for a frame that fills
    it; fails saying what it saw last."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        size, wanted = geometry(window), expected()
        if size != wanted:
            seen = f"the window is {size[0]} x {size[1]}, the manager gives {wanted}"
        else:
            time.sleep(SETTLED)
            shot = picture(d, window)
            if geometry(window) != size:
                seen = "the window's size changed"
            else:
                seen = "part of it off the screen" if shot is None else fault(shot)
            if seen is None:
                print(f"{row}: {size[0]} x {size[1]}, filled")
                return
            seen = f"the window is {size[0]} x {size[1]}, and its picture shows {seen}"
        if time.monotonic() > deadline or game.poll() is not None:
            fail(f"{row}: {seen}", game)
        time.sleep(0.1)


def net_wm_state(d, window, add, *names):
    """A request to the window manager to set or clear states of the window,
    as a pager or the frame's buttons make it."""
    from Xlib import X, protocol
    atoms = [d.intern_atom(name) for name in names] + [0]
    event = protocol.event.ClientMessage(window=window, client_type=d.intern_atom("_NET_WM_STATE"),
                                         data=(32, [1 if add else 0, atoms[0], atoms[1], 1, 0]))
    d.screen().root.send_event(event, event_mask=X.SubstructureRedirectMask |
                               X.SubstructureNotifyMask)
    d.flush()


def frame_extents(d, window):
    """The manager's frame around the window: left, right, top, bottom."""
    from Xlib import X
    prop = window.get_full_property(d.intern_atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
    return tuple(prop.value) if prop is not None else (0, 0, 0, 0)


def inside(d, window, width, height):
    """The window's size inside a frame of `width` x `height`, as it is framed now."""
    left, right, top, bottom = frame_extents(d, window)
    return width - left - right, height - top - bottom


def frame_size(d, window):
    """The size of the manager's frame round the window: its ancestor that is
    a child of the root; None while the manager is making a new one."""
    from Xlib import error
    root = d.screen().root
    frame = window
    try:
        while frame.query_tree().parent != root:
            frame = frame.query_tree().parent
        return geometry(frame) if frame != window else None
    except error.XError:
        return None


def filling_frame(d, window):
    """The window's size that fills its frame, as framed now."""
    frame = frame_size(d, window)
    return None if frame is None else inside(d, window, *frame)


def drag_corner(d, window, dx, dy):
    """Drags the frame's bottom right corner by dx, dy, as a player does."""
    origin = window.translate_coords(d.screen().root, 0, 0)
    width, height = geometry(window)
    _, right, _, bottom = frame_extents(d, window)
    x = -origin.x + width + right - 2
    y = -origin.y + height + bottom - 2
    xdotool("mousemove", str(x), str(y), "mousedown", "1", "sleep", "0.2",
            "mousemove", str(x + dx // 2), str(y + dy // 2), "sleep", "0.2",
            "mousemove", str(x + dx), str(y + dy), "sleep", "0.2", "mouseup", "1")


def under_openbox(d, game, window):
    wid = str(window.id)
    xdotool("windowmove", wid, "0", "0")  # room for the larger sizes
    last = {}

    def keep(size):
        last["size"] = size
        return size

    rows = [
        # The outer size asked for, where the frame came in time to fit it to.
        ("at start", lambda: None, lambda: filling_frame(d, window)),
        ("resized smaller", lambda: xdotool("windowsize", wid, "640", "480"),
         lambda: keep((640, 480))),
        ("resized larger", lambda: xdotool("windowsize", wid, "900", "680"),
         lambda: keep((900, 680))),
        ("dragged by its corner", lambda: drag_corner(d, window, -100, -80),
         lambda: keep((800, 600))),
        ("maximised", lambda: net_wm_state(d, window, True, "_NET_WM_STATE_MAXIMIZED_VERT",
                                           "_NET_WM_STATE_MAXIMIZED_HORZ"),
         lambda: inside(d, window, *SCREEN)),
        ("unmaximised", lambda: net_wm_state(d, window, False, "_NET_WM_STATE_MAXIMIZED_VERT",
                                             "_NET_WM_STATE_MAXIMIZED_HORZ"),
         lambda: last["size"]),
        ("the manager's fullscreen", lambda: net_wm_state(d, window, True,
                                                          "_NET_WM_STATE_FULLSCREEN"),
         lambda: SCREEN),
        ("back from the manager's fullscreen", lambda: net_wm_state(d, window, False,
                                                                    "_NET_WM_STATE_FULLSCREEN"),
         lambda: last["size"]),
    ]
    for row, act, expected in rows:
        act()
        check_fit(d, game, window, row, expected)


def tile_size(socket_path, window):
    """The size i3 gives the window, from its own tree."""
    def find(node):
        if node.get("window") == window.id:
            return node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            found = find(child)
            if found is not None:
                return found
        return None

    node = find(json.loads(i3_msg(socket_path, "-t", "get_tree")))
    return None if node is None else (node["window_rect"]["width"], node["window_rect"]["height"])


def under_i3(d, game, window, socket_path):
    game_con = f"[id={window.id}]"
    others = []
    sizes = {}

    def tile(name, compare=None):
        def expected():
            size = tile_size(socket_path, window)
            if size is None or (compare is not None and not compare(size)):
                return None  # not yet the manager's new layout
            sizes[name] = size
            return size
        return expected

    rows = [
        # Started after the game, i3 floats it here; started before, it tiles it.
        ("at start, as the manager took it in", lambda: None, tile("taken")),
        ("tiled: the whole screen's tile",
         lambda: i3_msg(socket_path, f"{game_con} floating disable"),
         tile("start", lambda size: size[0] > 1000)),
        ("smaller: a second window takes half the screen",
         lambda: others.append(other_window(d, "other")),
         tile("split", lambda size: size[0] < sizes["start"][0])),
        ("larger: the tile grown by the manager",
         lambda: i3_msg(socket_path, f"{game_con} resize grow width 100 px or 10 ppt"),
         tile("grown", lambda size: size[0] > sizes["split"][0])),
        ("the manager's fullscreen", lambda: i3_msg(socket_path, f"{game_con} fullscreen enable"),
         lambda: SCREEN),
        ("back from the manager's fullscreen",
         lambda: i3_msg(socket_path, f"{game_con} fullscreen disable"),
         tile("back", lambda size: size == sizes["grown"])),
    ]
    for row, act, expected in rows:
        act()
        check_fit(d, game, window, row, expected)
    for other in others:
        other.destroy()
    d.flush()


def run(plimsett, manager):
    """`manager`: openbox or i3, started before the game, or once the game
    plays with no manager (openbox-later, i3-later)."""
    d = x_display()
    later = manager.endswith("-later")
    tiling = manager.startswith("i3")
    with contextlib.ExitStack() as managed:
        if not later:
            socket_path = managed.enter_context(i3() if tiling else openbox())
        game = start(plimsett)
        answer_box(d, game, "Start FullScreen?", "Escape")
        window = one_window(d, game, "Plimsett")
        if later:
            time.sleep(1.0)  # some sixty frames with no manager
            socket_path = managed.enter_context(i3() if tiling else openbox())
            root = d.screen().root
            wait_for(game, f"{manager}'s frame round the window",
                     lambda: True if window.query_tree().parent != root else None)
        if tiling:
            under_i3(d, game, window, socket_path)
        else:
            under_openbox(d, game, window)
        hold_keys(window, "Down", "Return")  # Exit
        wait_exit(game)


# A scenario a manager, each under an Xvfb.
SCENARIOS = {manager: (lambda plimsett, manager=manager: run(plimsett, manager))
             for manager in ("openbox", "openbox-later", "i3", "i3-later")}

if __name__ == "__main__":
    scenario = chosen(SCENARIOS, "PLIMSETT")
    scenario(sys.argv[1])
    zenity.check_unused()
    print("PASS")
