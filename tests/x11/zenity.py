"""zenity made present or absent for the game, whatever the machine has.

SDL 2.26 hands a box to zenity where its own X11 box cannot be shown, so a
test of boxes must not depend on whether zenity is installed. PLIMSETT_TEST_ZENITY
says which way a scenario runs:
  absent   the game's PATH keeps only the folders that hold no zenity;
  present  a stand-in zenity comes first on its PATH: one that cannot open a
           display, as a real one without a display, printing GTK's warning
           and answering as if closed (or, with PLIMSETT_ZENITY_STAYS set,
           one that stays up as a shown box); each start is noted, and on
           X11 the game must start none (check_unused).
"""

import atexit
import os
import shutil
import sys
import tempfile

STAND_IN = """#!/bin/sh
echo "$0 $*" >>"{log}"
# A box that stays up, for a scenario that needs one shown.
[ -n "$PLIMSETT_ZENITY_STAYS" ] && exec {sleep} 600
echo "(zenity:$$): Gtk-WARNING **: cannot open display: $DISPLAY" >&2
exit 1
"""

_folder = None


def _stand_in():
    """The private folder with the stand-in, made once per test process."""
    global _folder
    if _folder is None:
        _folder = tempfile.mkdtemp(prefix="plimsett-zenity.")
        atexit.register(shutil.rmtree, _folder, True)
        script = os.path.join(_folder, "zenity")
        with open(script, "w") as out:
            out.write(STAND_IN.format(log=os.path.join(_folder, "started"),
                                      sleep=shutil.which("sleep")))
        os.chmod(script, 0o755)
    return _folder


def mode():
    value = os.environ.get("PLIMSETT_TEST_ZENITY", "absent")
    if value not in ("absent", "present"):
        sys.exit(f"FAIL: PLIMSETT_TEST_ZENITY is {value!r}, not absent or present")
    return value


def arrange(env):
    """The game's environment with zenity present or absent."""
    env = dict(os.environ if env is None else env)
    folders = [f for f in env.get("PATH", "").split(os.pathsep)
               if f and not os.access(os.path.join(f, "zenity"), os.X_OK)]
    if mode() == "present":
        folders.insert(0, _stand_in())
    # Never empty: execvp would then search its own default folders.
    env["PATH"] = os.pathsep.join(folders) or "/nonexistent"
    return env


def starts():
    """The stand-in's starts so far, one line each."""
    if _folder is None:
        return []
    try:
        with open(os.path.join(_folder, "started")) as log:
            return log.read().splitlines()
    except FileNotFoundError:
        return []


def check_unused():
    if starts():
        sys.exit("FAIL: the game started zenity on X11:\n" + "\n".join(starts()))
