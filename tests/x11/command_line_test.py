#!/usr/bin/env python3
"""Both programs answer their command line and start nothing.

Usage: command_line_test.py PLIMSETT PLIMSETT_HEADLESS VERSION, under an Xvfb
of its own (with-x-server.sh), so that a game that started after all would
open its box there: each case must end within seconds with its status and
output, and no client window may be on the server afterwards that was not
there before. A case whose output goes to /dev/full must say so in one line
and end with status 1. With PLIMSETT_LAUNCHER set (wine64, for the Windows
programs) each command is run through it.
"""

import os
import subprocess
import sys

from desktop import fail, x_display

ENDS = 10.0  # seconds: the programs answer at once; a box would wait for ever
FULL = "/dev/full"  # every write to it fails: No space left on device


def cases(plimsett, headless, version):
    """(command, status, standard output, standard error), the outputs whole;
    standard output FULL sends it to /dev/full (so nothing is read back)."""
    full = ": write error: No space left on device\n"
    rows = []
    for program, name, synopsis in ((plimsett, "plimsett", "plimsett"),
                                    (headless, "plimsett-headless", "plimsett-headless SCRIPT")):
        usage = f"Usage: {synopsis}\n       {name} --help | --version\n"
        rows += [
            ([program, "--help"], 0, usage, ""),
            ([program, "--version"], 0, f"plimsett {version}\n", ""),
            ([program, "--bogus"], 2, "",
             f"{name}: unknown option '--bogus'; see '{name} --help'\n"),
            # Alone on the command line, or refused as any other argument is.
            ([program, "--version", "--bogus"], 2, "",
             f"{name}: unknown option '--bogus'; see '{name} --help'\n"),
            ([program, "--help", "--version"], 2, "",
             f"{name}: unexpected argument '--version'; see '{name} --help'\n"),
            ([program, "--help"], 1, FULL, name + full),
            ([program, "--version"], 1, FULL, name + full),
            ([program, "-x\nline"], 2, "",
             f"{name}: unknown option '-x\\x0Aline'; see '{name} --help'\n"),
        ]
    rows += [
        ([plimsett, "SCRIPT"], 2, "",
         "plimsett: unexpected argument 'SCRIPT'; see 'plimsett --help'\n"),
        ([headless, "a.script", "b.script"], 2, "",
         "plimsett-headless: unexpected argument 'b.script'; see 'plimsett-headless --help'\n"),
        ([headless], 2, "", "plimsett-headless: no SCRIPT given; see 'plimsett-headless --help'\n"),
        ([headless, "a.script", "--help"], 2, "",
         "plimsett-headless: unexpected argument '--help'; see 'plimsett-headless --help'\n"),
    ]
    return rows


def client_windows():
    return {window.id for window in x_display().screen().root.query_tree().children}


def main(plimsett, headless, version):
    launcher = [os.environ["PLIMSETT_LAUNCHER"]] if os.environ.get("PLIMSETT_LAUNCHER") else []
    before = client_windows()  # a launcher's own, such as Wine's desktop
    for command, status, out, err in cases(plimsett, headless, version):
        shown = " ".join(repr(a) if "\n" in a else a for a in command[1:]) or "(nothing)"
        stdout = subprocess.PIPE
        if out == FULL:
            shown, stdout, out = shown + " > /dev/full", open(FULL, "w"), ""
        try:
            run = subprocess.run(launcher + command, stdout=stdout, stderr=subprocess.PIPE,
                                 text=True, timeout=ENDS)
        except subprocess.TimeoutExpired:
            fail(f"{command[0]} {shown} did not end within {ENDS:.0f} s")
        finally:
            if stdout != subprocess.PIPE:
                stdout.close()
        run.stdout = run.stdout or ""
        # --help goes on past the synopsis; everything else is whole.
        got_out = run.stdout[:len(out)] if command[1:] == ["--help"] else run.stdout
        if (run.returncode, got_out, run.stderr) != (status, out, err):
            fail(f"{command[0]} {shown}: status {run.returncode}, not {status}\n"
                 f"--- stdout ---\n{run.stdout}--- expected ---\n{out}"
                 f"--- stderr ---\n{run.stderr}--- expected ---\n{err}")
        print(f"{shown}: status {status}")
    windows = client_windows() - before
    if windows:
        fail(f"{len(windows)} client window(s) on the X server after the runs")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(f"usage: {sys.argv[0]} PLIMSETT PLIMSETT_HEADLESS VERSION")
    main(*sys.argv[1:])
    print("PASS")
