#!/usr/bin/env python3
"""The uninstall target takes away what the last install put in place.

Usage: uninstall_test.py BUILD. Installs the build into a temporary prefix and
runs its uninstall target: the prefix is empty again, also after installing
twice over. Then a folder that was
there before the install, and one that holds a file of someone else's, stay;
and with nothing recorded the target says so and succeeds. The build's own
record of a real install is put back afterwards.
"""

import os
import subprocess
import sys
import tempfile

RECORDS = ("install_manifest.txt", "install_folders.txt")


def fail(message):
    sys.exit(f"FAIL: {message}")


def install(build, prefix):
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)


def uninstall(build):
    result = subprocess.run(["cmake", "--build", build, "--target", "uninstall"],
                            capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"the uninstall target failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def tree(prefix):
    found = set()
    for folder, folders, files in os.walk(prefix):
        for name in folders + files:
            found.add(os.path.relpath(os.path.join(folder, name), prefix))
    return found


def check(build):
    with tempfile.TemporaryDirectory() as prefix:
        install(build, prefix)
        for path in ("bin/plimsett", "share/plimsett/texture/Exit.bmp",
                     "share/icons/hicolor/16x16/apps/plimsett.png", "share/man/man6/plimsett.6.gz",
                     "share/metainfo", "share/applications/plimsett.desktop"):
            if not os.path.exists(os.path.join(prefix, path)):
                fail(f"{path} is not installed")
        uninstall(build)
        if tree(prefix):
            fail(f"left in the prefix: {sorted(tree(prefix))}")

        install(build, prefix)
        install(build, prefix)  # again over it, as after a rebuild
        uninstall(build)
        if tree(prefix):
            fail(f"left in the prefix after installing twice: {sorted(tree(prefix))}")

        os.makedirs(os.path.join(prefix, "share/applications"))
        install(build, prefix)
        with open(os.path.join(prefix, "share/plimsett/notes.txt"), "w") as notes:
            notes.write("a player's own file\n")
        uninstall(build)
        kept = {"share", "share/applications", "share/plimsett", "share/plimsett/notes.txt"}
        if tree(prefix) != kept:
            fail(f"after the uninstall the prefix holds {sorted(tree(prefix))}, not {sorted(kept)}")

        if "Nothing to uninstall" not in uninstall(build):
            fail("a second uninstall does not say that nothing is recorded")


def main(build):
    saved = {}
    for name in RECORDS:
        path = os.path.join(build, name)
        if os.path.exists(path):
            with open(path, "rb") as record:
                saved[name] = record.read()
    try:
        check(build)
    finally:
        for name in RECORDS:
            path = os.path.join(build, name)
            if name in saved:
                with open(path, "wb") as record:
                    record.write(saved[name])
            elif os.path.exists(path):
                os.remove(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} BUILD")
    main(sys.argv[1])
    print("PASS")
