#!/usr/bin/env python3
"""recording_test.py PLIMSETT_EXE LINUX_HEADLESS WINE: a game played by plimsett.exe under Wine
(under openbox, where Wine's windows close at once) with --record, keys sent through XTest; the
recording names Windows and plays back on Linux's plimsett-headless with every check matching,
frame for frame. Run on an X server and in a Wine prefix of its own."""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from desktop import openbox, shown_windows, x_display, xdotool  # noqa: E402

TIMEOUT = 60.0


def main(plimsett, headless, wine):
    with tempfile.TemporaryDirectory() as folder, openbox():
        path = os.path.join(folder, "game.rec")
        d = x_display()
        game = subprocess.Popen([wine, plimsett, "--record", "Z:" + path.replace("/", "\\")],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            def window(name):
                deadline = time.monotonic() + TIMEOUT
                while time.monotonic() < deadline and game.poll() is None:
                    found = shown_windows(d, name)
                    if found:
                        return found[0]
                    time.sleep(0.2)
                sys.exit(f"FAIL: no window {name!r} (the game's status {game.poll()})")

            # "n" answers No in Wine's Yes/No box.
            xdotool("windowfocus", str(window("Start FullScreen?").id), "key", "n")
            shown = window("Plimsett")
            time.sleep(1)
            xdotool("windowfocus", str(shown.id), "keydown", "Return", "sleep", "0.3", "keyup",
                    "Return", "sleep", "1", "keydown", "Left", "sleep", "0.5", "keyup", "Left",
                    "sleep", "1", "keydown", "Escape", "sleep", "0.3", "keyup", "Escape", "sleep",
                    "0.5", "keydown", "Down", "sleep", "0.3", "keyup", "Down", "sleep", "0.3",
                    "keydown", "Return", "sleep", "0.3", "keyup", "Return")
            status = game.wait(TIMEOUT)
        finally:
            if game.poll() is None:
                game.kill()
        if status != 0:
            sys.exit(f"FAIL: plimsett.exe ended with status {status}: {game.stderr.read()}")
        with open(path) as recording:
            text = recording.read()
        if not text.startswith("# plimsett ") or ", recorded on Windows" not in text.split("\n")[0]:
            sys.exit(f"FAIL: the recording's first line: {text.splitlines()[:1]}")
        run = subprocess.run([headless, path], capture_output=True, text=True, timeout=120)
        checks = re.findall(r"^check (\d+) ", text, re.M)
        matched = re.findall(r"^check frame=\d+ 0x[0-9a-f]{16} -> ok$", run.stdout, re.M)
        if run.returncode != 0 or run.stderr or not checks or len(matched) != len(checks):
            sys.exit(f"FAIL: the playback on Linux: status {run.returncode}, {len(matched)} of "
                     f"{len(checks)} checks\n{run.stderr}")
        print(f"recorded under Wine, played back on Linux: {len(checks)} checks matching, "
              f"{checks[-1]} frames")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
    print("PASS")
