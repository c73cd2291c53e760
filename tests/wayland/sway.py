"""A private headless sway for the Wayland tests, run as an unprivileged user.

sway refuses to run as root, so where the test runs as root it drops to the
user nobody (65534) for sway and for every client it starts, with a runtime
folder of its own owned by that user; the folder goes on every way out.
Keys come from one virtual keyboard kept for the whole run (test_keyboard).
"""

import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

from processes import launch  # tests/x11, on the path the scenarios set

SKIP = 77
USER = 65534
TIMEOUT = 30.0
OUTPUT = (1280, 720)  # the headless output's size and mode
KEYS = {"Escape": 1, "Return": 28, "Up": 103, "Down": 108, "Left": 105, "Right": 106}


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


def answer(helper, timeout=TIMEOUT):
    """The next line a helper writes, stripped; None when none comes within
    `timeout` seconds."""
    if not select.select([helper.stdout], [], [], timeout)[0]:
        return None
    return helper.stdout.readline().strip()


def dropping():
    """The command prefix that runs a program as the unprivileged user."""
    if os.getuid() != 0:
        return []
    return [shutil.which("setpriv") or "setpriv", f"--reuid={USER}", f"--regid={USER}", "--clear-groups"]


class Sway:
    def __init__(self, extra_config="", xwayland=False):
        for program in ("sway", "swaymsg", "grim", "setpriv"):
            if shutil.which(program) is None:
                skip(f"{program} is not installed (packages sway, grim, util-linux)")
        self.folder = tempfile.mkdtemp(prefix="plimsett-sway.")
        os.chmod(self.folder, 0o755)
        self.runtime = os.path.join(self.folder, "runtime")
        os.mkdir(self.runtime, 0o700)
        if os.getuid() == 0:
            os.chown(self.runtime, USER, USER)
            os.chown(self.folder, USER, USER)
        config = os.path.join(self.folder, "config")
        with open(config, "w") as out:
            out.write(f"output HEADLESS-1 resolution {OUTPUT[0]}x{OUTPUT[1]}\n"
                      f"xwayland {'enable' if xwayland else 'disable'}\n"
                      "default_border none\n" + extra_config)
        os.chmod(config, 0o644)
        self.env = {"PATH": "/usr/bin:/bin", "HOME": self.folder,
                    "XDG_RUNTIME_DIR": self.runtime, "LANG": "C.UTF-8"}
        self.process = subprocess.Popen(
            dropping() + ["sway", "-c", config],
            env=dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                     WLR_RENDERER="pixman"),
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.folder, "sway.log"), "w"))
        self.keyboard = None
        self.display = None  # Xwayland's, once asked for
        deadline = time.monotonic() + TIMEOUT
        while True:
            names = os.listdir(self.runtime) if os.access(self.runtime, os.R_OK) else []
            sockets = [n for n in names if n.startswith("sway-ipc.")]
            displays = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            if sockets and displays:
                break
            if self.process.poll() is not None or time.monotonic() > deadline:
                log = open(os.path.join(self.folder, "sway.log")).read()[-2000:]
                self.close()
                skip(f"headless sway did not start here:\n{log}")
            time.sleep(0.05)
        self.env["WAYLAND_DISPLAY"] = displays[0]
        self.env["SWAYSOCK"] = os.path.join(self.runtime, sockets[0])

    def close(self):
        if self.keyboard is not None:
            self.keyboard.kill()
            self.keyboard.wait()
            self.keyboard = None
        if self.process is not None and self.process.poll() is None:
            # Asked first, so that sway ends its Xwayland, which then takes its lock away.
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
        if self.process is not None:
            self.process.wait()
        self.remove_x_lock()
        shutil.rmtree(self.folder, ignore_errors=True)

    def remove_x_lock(self):
        """An Xwayland killed with sway leaves its lock and socket in /tmp; they
        go when they are ours and no process holds the lock any more."""
        if self.display is None:
            return
        number = self.display.lstrip(":").split(".")[0]
        lock = f"/tmp/.X{number}-lock"
        try:
            if os.stat(lock).st_uid != USER or os.getuid() != 0:
                return
            holder = int(open(lock).read().strip() or 0)
        except (OSError, ValueError):
            return
        if holder > 0 and os.path.exists(f"/proc/{holder}"):
            return
        for path in (lock, f"/tmp/.X11-unix/X{number}"):
            try:
                if os.stat(path).st_uid == USER:
                    os.unlink(path)
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def x_display(self):
        """The DISPLAY sway gives its own clients (its Xwayland, started at the first)."""
        told = os.path.join(self.folder, "display")
        self.msg("exec", f"echo $DISPLAY > {told}")
        deadline = time.monotonic() + TIMEOUT
        while not (os.path.exists(told) and open(told).read().strip()):
            if time.monotonic() > deadline:
                skip("sway gave its clients no DISPLAY: no Xwayland here")
            time.sleep(0.05)
        self.display = open(told).read().strip()
        return self.display

    # ---- Clients ----
    def start(self, command, env=None, **kwargs):
        """Starts a client as the unprivileged user."""
        return launch(dropping() + command, dict(self.env, **(env or {})), **kwargs)

    def open_keyboard(self, helper):
        self.keyboard = subprocess.Popen(dropping() + [helper], env=self.env, text=True,
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        if answer(self.keyboard) != "ready":
            sys.exit("FAIL: the test keyboard did not start")

    def send(self, *lines):
        for line in lines:
            self.keyboard.stdin.write(line + "\n")
            self.keyboard.stdin.flush()
            if answer(self.keyboard) != "ok":
                sys.exit(f"FAIL: the test keyboard could not send {line!r}")

    def press(self, *keys, hold_ms=200):
        for key in keys:
            code = KEYS[key]
            self.send(f"down {code}", f"sleep {hold_ms}", f"up {code}", f"sleep {hold_ms}")

    def msg(self, *args):
        out = subprocess.run(["swaymsg", *args], env=self.env, capture_output=True, text=True,
                             timeout=TIMEOUT)
        return json.loads(out.stdout) if out.stdout.strip().startswith(("{", "[")) else out.stdout

    def windows(self):
        """Every window in sway's tree, each a dict with its app_id, name, rect,
        visible, focused and fullscreen_mode."""
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.msg("-t", "get_tree"))
        return found

    def screenshot(self):
        """The output as (width, height, rgb bytes), from grim's PPM."""
        data = subprocess.run(["grim", "-t", "ppm", "-"], env=self.env, capture_output=True,
                              timeout=TIMEOUT, check=True).stdout
        parts = data.split(maxsplit=4)  # P6 width height maxval pixels
        width, height = int(parts[1]), int(parts[2])
        return width, height, data[-width * height * 3:]
