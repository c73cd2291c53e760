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
import tempfile

from desktop import fail, x_display

ENDS = 10.0  # seconds: the programs answer at once; a box would wait for ever
FULL = "/dev/full"  # every write to it fails: No space left on device


def cases(plimsett, headless, version, folder, launched):
    """(command, status, standard output, standard error), the outputs whole;
    standard output FULL sends it to /dev/full (so nothing is read back)."""
    full = ": write error: No space left on device\n"
    rows = []
    for program, name, synopsis in ((plimsett, "plimsett",
                                     "plimsett [--record FILE | --replay FILE]"),
                                    (headless, "plimsett-headless", "plimsett-headless [--time] SCRIPT")):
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
        # A file to record into or replay that will not do, refused before any window.
        ([plimsett, "--record"], 2, "", "plimsett: --record takes a FILE; see 'plimsett --help'\n"),
        ([plimsett, "--record", "a.rec", "--replay", "b.rec"], 2, "",
         "plimsett: unexpected argument '--replay'; see 'plimsett --help'\n"),
        ([headless, "--time"], 2, "",
         "plimsett-headless: --time takes a SCRIPT; see 'plimsett-headless --help'\n"),
        ([headless, "a.script", "--time", "b.script"], 2, "",
         "plimsett-headless: unexpected argument '--time'; see 'plimsett-headless --help'\n"),
    ]
    # The files themselves, named as a POSIX system names them.
    if not launched:
        rows += [
            ([plimsett, "--record", folder], 2, "",
             f"plimsett: cannot record to {folder}: not a regular file\n"),
            ([plimsett, "--record", "/dev/null"], 2, "",
             "plimsett: cannot record to /dev/null: not a regular file\n"),
            ([plimsett, "--record", f"{folder}/no/such.rec"], 2, "",
             f"plimsett: cannot record to {folder}/no/such.rec: No such file or directory\n"),
            ([plimsett, "--replay", f"{folder}/none.rec"], 2, "",
             f"plimsett: cannot read {folder}/none.rec: No such file or directory\n"),
            ([plimsett, "--replay", f"{folder}/bad.rec"], 2, "",
             f"plimsett: {folder}/bad.rec: line 2: check: 0x10000000000000000 is out of range "
             "(0 to 18446744073709551615)\n"),
        ]
    return rows


def client_windows():
    return {window.id for window in x_display().screen().root.query_tree().children}


def main(plimsett, headless, version):
    launcher = [os.environ["PLIMSETT_LAUNCHER"]] if os.environ.get("PLIMSETT_LAUNCHER") else []
    before = client_windows()  # a launcher's own, such as Wine's desktop
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "bad.rec"), "w") as bad:
            bad.write("answer no\ncheck 60 0x10000000000000000\n")
        run_cases(launcher, cases(plimsett, headless, version, folder, bool(launcher)))
    windows = client_windows() - before
    if windows:
        fail(f"{len(windows)} client window(s) on the X server after the runs")


def run_cases(launcher, rows):
    for command, status, out, err in rows:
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


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(f"usage: {sys.argv[0]} PLIMSETT PLIMSETT_HEADLESS VERSION")
    main(*sys.argv[1:])
    print("PASS")
