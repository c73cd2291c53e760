#!/usr/bin/env python3
"""scripts/check_layers.py on small trees written here: a tree that keeps every layer passes,
and each row adds one file that breaks a rule, which the check must name (file and line) and
fail on. Usage: check_layers_test.py CHECK_LAYERS_PY"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = None  # the script under test, from the command line

# One file of each layer, each including what lies below it: the check passes on these alone.
GOOD_TREE = {
    "game/game_state.h": "#pragma once\n",
    "game/rally.h": '#include "game/game_state.h"\n',
    "platform/platform.h": "#include <vector>\n",
    "platform/sdl/sdl_backend.h": '#include "platform/platform.h"\n',
    "platform/x11/mode_watchdog.h": '#include "platform/x11/mode_holders.h"\n',
    "platform/x11/mode_holders.h": "#pragma once\n",
    "platform/sdl/sdl_display.cpp": '#include "platform/x11/mode_watchdog.h"\n',
    "platform/sdl/sdl_entry.cpp": '#include "platform/sdl/sdl_backend.h"\nint main() {}\n',
    "platform/scripted/scripted.h": '#include "platform/platform.h"\n',
    "render/dib/dib_reader.h": '#include "platform/platform.h"\n',
    "render/dib/dib_file.cpp": '#include "dib_reader.h"\n',  # beside it, as the compiler finds it
    "render/scene.cpp": '#include "game/game_state.h"\n#include "render/dib/dib_reader.h"\n',
    "app/frame.cpp": '#include "game/rally.h"\n#include "render/scene.h"\n',
    "app/headless_entry.cpp": '#include "platform/scripted/scripted.h"\nint main(int, char**) {}\n',
    "tools/clips.cpp": '#include "game/data_files.h"\n#include "tools/clips.h"\n',
    "bench/rules_bench.cpp": '#include "app/frame.h"\n#include "platform/sdl/sdl_backend.h"\n',
    "fuzz/dib_fuzz.cpp": '#include "render/dib/dib_reader.h"\n',
    "tests/scene_test.cpp": '#include "app/frame.h"\n#include "bench/rules_bench.cpp"\n',
    # A build tree inside the checkout is not the program's.
    "build-test/CMakeCache.txt": "",
    "build-test/CMakeFiles/probe.cpp": '#include "app/frame.h"\n',
}
for name in ("render/scene.h", "app/frame.h", "game/data_files.h", "tools/clips.h"):
    GOOD_TREE[name] = "#pragma once\n"

# name, the file added to the good tree, its text, the place the check must name.
BREAKS = [
    ("render reaches up into app", "render/menu.cpp", '#include <GL/gl.h>\n#include "app/frame.h"\n',
     "render/menu.cpp:2"),
    ("render calls the rules", "render/scene_rules.cpp", '#include "game/rally.h"\n',
     "render/scene_rules.cpp:1"),
    ("up, written relative to the file", "render/up.cpp", '#include "../app/frame.h"\n',
     "render/up.cpp:1"),
    ("up, written in angle brackets", "game/up.cpp", "#include <render/scene.h>\n", "game/up.cpp:1"),
    ("the rules reach the platform", "game/sound.cpp", '#include "platform/platform.h"\n',
     "game/sound.cpp:1"),
    ("the reader reaches up into render", "render/dib/dib_gl.cpp", '#include "render/scene.h"\n',
     "render/dib/dib_gl.cpp:1"),
    ("render names a backend", "render/window.cpp", '#include "platform/sdl/sdl_backend.h"\n',
     "render/window.cpp:1"),
    ("one backend includes the other", "platform/sdl/sdl_log.cpp",
     '#include "platform/scripted/scripted.h"\n', "platform/sdl/sdl_log.cpp:1"),
    ("a desktop's library calls the backend", "platform/x11/mode_share.cpp",
     '#include "platform/sdl/sdl_backend.h"\n', "platform/x11/mode_share.cpp:1"),
    ("a desktop's library reaches the seam", "platform/x11/lost_display.cpp",
     '#include "platform/platform.h"\n', "platform/x11/lost_display.cpp:1"),
    ("the scripted backend calls the desktop's library", "platform/scripted/modes.cpp",
     '#include "platform/x11/mode_holders.h"\n', "platform/scripted/modes.cpp:1"),
    ("a backend includes the game", "platform/scripted/trace.cpp", '#include "game/game_state.h"\n',
     "platform/scripted/trace.cpp:1"),
    ("app names a backend outside an entry", "app/main_loop.cpp",
     '#include "platform/scripted/scripted.h"\n', "app/main_loop.cpp:1"),
    ("app includes a test", "app/window.cpp", '#include "tests/scene_test.cpp"\n',
     "app/window.cpp:1"),
    ("tools reach into bench", "tools/icon.cpp", '#include "bench/rules_bench.cpp"\n',
     "tools/icon.cpp:1"),
    ("a file in no layer", "extras/probe.cpp", "int probe;\n", "extras/probe.cpp:"),
]


def write_tree(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True,
                              timeout=60, check=False)
    return done.returncode, done.stdout.splitlines()


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_every_layer_passes(self):
        status, lines = run_check(GOOD_TREE)
        self.assertEqual(lines, [])
        self.assertEqual(status, 0)

    def test_each_break_is_named_and_fails(self):
        for name, path, text, place in BREAKS:
            with self.subTest(name):
                status, lines = run_check({**GOOD_TREE, path: text})
                self.assertEqual(status, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(place), lines)


if __name__ == "__main__":
    CHECK = sys.argv.pop(1)
    unittest.main()
