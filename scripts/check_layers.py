#!/usr/bin/env python3
"""scripts/check_layers.py [ROOT]: fails on any include that goes up or across the layers.

Every C and C++ file of the tree (ROOT, by default this checkout) belongs to the deepest folder
of LAYERS that holds it, and may include the files of its own folder and what LAYERS lists for
it (folders, or single files of a folder); nothing else of the tree. An include is found as the compiler finds it: a quoted
name beside the including file first, then under the root (every target has the root on its
include path); an include that names no file of the tree (a system header) is not looked at.
Build trees (a folder holding CMakeCache.txt) and hidden folders are skipped. Run by ctest as
the test `include_layers`; prints one line per offending include and exits 1, or exits 0.
"""
import os
import re
import sys

EVERYTHING = "*"

# What each folder's files may include besides their own folder. A folder is its files alone:
# "platform" is the seam and the shared file reading, not the backends below it.
LAYERS = {
    "game": [],  # the rules: no platform, no GL
    "platform": [],
    # What keeps one desktop whole beside the backend: none of the seam, and the SDL backend
    # calls it, never the reverse.
    "platform/x11": [],
    "platform/wayland": [],
    "platform/linux_desktop": [],
    "platform/sdl": ["platform", "platform/x11", "platform/wayland",
                     "platform/linux_desktop"],
    "platform/scripted": ["platform"],
    "platform/win32": ["platform"],
    "render/dib": ["platform"],
    # render/ draws the state the rules leave and never calls the rules themselves.
    "render": ["render/dib", "platform", "game/game_state.h", "game/texture_slot.h",
               "game/data_files.h"],
    "app": ["render", "render/dib", "game", "platform"],
    # Apart from the game: the asset generator takes only the data files' names from it.
    "tools": ["game/data_files.h"],
    "bench": ["app", "render", "render/dib", "game", "platform", "platform/sdl",
              "platform/scripted"],
    "fuzz": ["render/dib", "platform", "platform/sdl", "tests"],
    "tests": [EVERYTHING],
}

# A program's entry (the file that defines main) is where it picks the backend it runs on.
ENTRY_MAY_ALSO_INCLUDE = ["platform/sdl", "platform/scripted", "platform/win32"]

CODE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
MAIN = re.compile(r"^\s*int\s+main\s*\(", re.MULTILINE)


def layer_of(path):
    """The deepest folder of LAYERS that holds `path` (relative, with /), or None."""
    folder = os.path.dirname(path)
    while folder:
        if folder in LAYERS:
            return folder
        folder = os.path.dirname(folder)
    return None


def code_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            name for name in subfolders if not name.startswith(".")
            and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(CODE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(root, includer, quote, name):
    """The included file relative to the root, or None when it is none of the tree's files."""
    places = [os.path.dirname(includer)] if quote == '"' else []
    for place in places + [""]:
        path = os.path.normpath(os.path.join(place, name)).replace(os.sep, "/")
        if not path.startswith("../") and os.path.isfile(os.path.join(root, path)):
            return path
    return None


def check(root):
    """One line for each include that breaks a layer, and for each file of no layer."""
    problems = []
    for path in code_files(root):
        layer = layer_of(path)
        if layer is None:
            problems.append(f"{path}: in no layer; add its folder to LAYERS in scripts/check_layers.py")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
            text = file.read()
        allowed = [layer] + LAYERS[layer]
        if MAIN.search(text):
            allowed += ENTRY_MAY_ALSO_INCLUDE
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = resolve(root, path, match.group(1), match.group(2))
            if included is None or EVERYTHING in allowed:
                continue
            target = layer_of(included)
            if target not in allowed and included not in allowed:
                problems.append(f"{path}:{number}: includes {included} (of {target or 'no layer'});"
                                f" {layer} may include only {', '.join(allowed)}")
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    problems = check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
