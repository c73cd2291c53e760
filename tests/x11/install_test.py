#!/usr/bin/env python3
"""The game installed as a desktop game, and started as a desktop starts it.

Usage: install_test.py BUILD, under an X server of its own (with-x-server.sh).
Installs the build into a temporary prefix, checks what went where and the
menu entry, then runs the entry's Exec in the entry's Path: the game must find
its files there, give its window the icon, draw its textured scene and end
with status 0 on a close.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

from desktop import GAME_CLASS, close_and_wait, fail, icons, start_in_window, still_ball


def data_files():
    """The textures' and clips' paths in the data folder, from the header that
    names them once for the game, the generator and the tests."""
    header = os.path.join(os.path.dirname(__file__), "..", "..", "game", "data_files.h")
    with open(header, encoding="utf-8") as text:
        names = re.findall(r'"([^"]+\.(?:bmp|wav))"', text.read())
    if not names:
        fail(f"no file names found in {header}")
    return names


def install(build, prefix):
    # Every rule is in the one unnamed component; naming it writes the list of
    # installed files to install_manifest_Unspecified.txt, so the build's own
    # install_manifest.txt (what an uninstall reads) is left alone.
    subprocess.run(["cmake", "--install", build, "--prefix", prefix, "--component", "Unspecified"],
                   check=True, stdout=subprocess.DEVNULL)


def check_files(prefix):
    wanted = [os.path.join("bin", name) for name in ("plimsett", "plimsett-headless")]
    wanted += [os.path.join("share/plimsett", name) for name in data_files() + ["plimsett.png"]]
    wanted += ["share/applications/plimsett.desktop"]
    for path in wanted:
        if not os.path.isfile(os.path.join(prefix, path)):
            fail(f"{path} is not installed")
    for name in ("plimsett", "plimsett-headless"):
        if not os.access(os.path.join(prefix, "bin", name), os.X_OK):
            fail(f"bin/{name} is not executable")
    with open(os.path.join(prefix, "share/icons/hicolor/256x256/apps/plimsett.png"), "rb") as icon:
        head = icon.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (256, 256):
        fail("the icon is not a 256 x 256 PNG")


def read_entry(path):
    entry = {}
    with open(path) as lines:
        if next(lines).strip() != "[Desktop Entry]":
            fail("the entry does not start with [Desktop Entry]")
        for line in lines:
            key, _, value = line.strip().partition("=")
            entry[key] = value
    return entry


def check_entry(prefix):
    path = os.path.join(prefix, "share/applications/plimsett.desktop")
    validator = shutil.which("desktop-file-validate")
    if validator is None:
        print("note: desktop-file-validate (desktop-file-utils) not found; the format is not checked")
    else:
        result = subprocess.run([validator, path], capture_output=True, text=True)
        if result.returncode != 0 or result.stdout.strip():
            fail(f"desktop-file-validate: {result.stdout}{result.stderr}")
    entry = read_entry(path)
    wanted = {
        "Type": "Application",
        "Name": "Plimsett",
        "Exec": f'"{prefix}/bin/plimsett"',
        "Icon": "plimsett",
        "Path": f"{prefix}/share/plimsett",
        "Categories": "Game;ArcadeGame;",
        "StartupWMClass": GAME_CLASS[1],
    }
    for key, value in wanted.items():
        if entry.get(key) != value:
            fail(f"the entry's {key} is {entry.get(key)!r}, not {value!r}")
    if not entry.get("Comment"):
        fail("the entry has no Comment")
    return entry


def main(build):
    with tempfile.TemporaryDirectory() as prefix:
        install(build, prefix)
        check_files(prefix)
        entry = check_entry(prefix)
        # As a desktop starts it: Exec (one quoted path) in the Path folder; the window is
        # found by the entry's StartupWMClass.
        d, game, window = start_in_window([entry["Exec"].strip('"')], cwd=entry["Path"])
        if not icons(d, window):
            fail("the installed game's window has no icon", game)
        still_ball(d, game)  # drawn with the ball's texture, read from the data folder
        close_and_wait(d, game, window)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} BUILD")
    main(sys.argv[1])
    print("PASS")
