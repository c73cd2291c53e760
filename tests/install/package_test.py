#!/usr/bin/env python3
"""The Debian package as a player gets it: built and checked by scripts/package.sh
(lintian, appstreamcli, desktop-file-validate, man), its maintainer, licences and
recommended packages as the owners decided them, installed system-wide with
apt-get so its dependencies resolve, started through its menu entry's Exec from
/ with its menu seen over the textured ball and not a word on the terminal, then
purged: nothing of it is left, and every package apt pulled in for it goes too.

Usage: package_test.py SOURCE WORK, as root, under an X server of its own
(with-x-server.sh). It leaves the machine as it found it on every path that
Python can see (a failure, an exception, SIGTERM, SIGINT, SIGHUP). It waits for
any other run of it to finish first, and refuses to run (status 77, a skip)
where Plimsett is already installed from elsewhere, or when not root.
"""

import fcntl
import glob
import os
import re
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from desktop import fail, open_game, request_close, start, still_ball, wait_exit, x_display  # noqa: E402

SKIP = 77
MAINTAINER = "Plimsett developers <developers@plimsett.org>"
HOLDER = "2026 Plimsett developers"
LOCK = "/run/lock/plimsett-package-test.lock"
APT = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=600", "--no-install-recommends"]
APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
WANTED = ("/usr/games/plimsett", "/usr/games/plimsett-headless",
          "/usr/share/games/plimsett/texture/BlueGrain.bmp", "/usr/share/games/plimsett/tennis.wav",
          "/usr/share/games/plimsett/plimsett.png",
          "/usr/share/applications/plimsett.desktop", "/usr/share/icons/hicolor/16x16/apps/plimsett.png",
          "/usr/share/icons/hicolor/256x256/apps/plimsett.png", "/usr/share/man/man6/plimsett.6.gz",
          "/usr/share/man/man6/plimsett-headless.6.gz", "/usr/share/doc/plimsett/copyright",
          "/usr/share/doc/plimsett/changelog.gz")


def installed():
    """The packages dpkg holds as installed, by name and architecture."""
    lines = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev} ${binary:Package}\n"],
                           capture_output=True, text=True, check=True).stdout.splitlines()
    return {line.split()[1] for line in lines if line.startswith("ii")}


def known_to_dpkg(package):
    """Any state but none at all: installed, half-installed, or its configuration left."""
    result = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}", package],
                            capture_output=True, text=True)
    return result.returncode == 0 and not result.stdout.startswith("un")


# A signal that comes while apt runs waits for it: apt stopped halfway would
# leave dpkg's database broken, which no purge mends.
signal_state = {"in_apt": False, "pending": None}


def apt(*args):
    signal_state["in_apt"] = True
    try:
        subprocess.run(APT + list(args), env=APT_ENV, check=True, stdout=subprocess.DEVNULL)
    finally:
        signal_state["in_apt"] = False


def leave_if_signalled():
    if signal_state["pending"] is not None:
        number, signal_state["pending"] = signal_state["pending"], None
        sys.exit(128 + number)


def package_paths(deb):
    """Every file and folder the package holds, as absolute paths."""
    lines = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True,
                           check=True).stdout
    names = subprocess.run(["tar", "-t"], input=lines, capture_output=True, check=True).stdout
    paths = set()
    for name in names.decode().splitlines():
        path = "/" + name.strip("./").rstrip("/")
        if path != "/":
            paths.add(path)
    return paths


def listing(folders):
    return {folder: sorted(os.listdir(folder)) for folder in folders if os.path.isdir(folder)}


def play_from_menu_entry():
    entry = {}
    with open("/usr/share/applications/plimsett.desktop") as lines:
        for line in lines:
            key, _, value = line.strip().partition("=")
            entry.setdefault(key, value)
    d = x_display()
    game = start([entry["Exec"].strip('"')], cwd="/")
    window = open_game(d, game)
    still_ball(d, game)  # the menu is up over the ball in its texture
    request_close(d, window)
    out, err = wait_exit(game)
    if out or err:
        fail(f"the installed game wrote to the terminal:\n{out}{err}")


def paragraphs(text):
    """A machine-readable copyright file's paragraphs: field to value, each
    continuation line on a line of its own, " ." an empty line."""
    found = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, key = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and key is not None:
                fields[key] += "\n" + ("" if line.strip() == "." else line.strip())
            else:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        found.append(fields)
    return found


def check_metadata(source, deb):
    """Maintainer, Recommends, the copyright file and the metainfo's licences, as
    the package holds them, and lintian without an error or a warning."""
    fields = {name: subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True, text=True,
                                   check=True).stdout.strip()
              for name in ("Maintainer", "Recommends")}
    if fields["Maintainer"] != MAINTAINER:
        fail(f"the package's Maintainer is {fields['Maintainer']!r}, not {MAINTAINER!r}")
    if "zenity" not in re.split(r"[,|\s]+", fields["Recommends"]):
        fail(f"the package recommends {fields['Recommends']!r}, not zenity")
    with tempfile.TemporaryDirectory() as tree:
        subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
        with open(os.path.join(tree, "usr/share/doc/plimsett/copyright"), encoding="utf-8") as f:
            header, *rest = paragraphs(f.read())
        with open(glob.glob(os.path.join(tree, "usr/share/metainfo/*.metainfo.xml"))[0],
                  encoding="utf-8") as f:
            metainfo = f.read()
    if not header.get("Format", "").startswith("https://www.debian.org/doc/packaging-manuals/"
                                               "copyright-format/1.0"):
        fail(f"the copyright file is not in the machine-readable format: {header}")
    if header.get("Upstream-Contact") != MAINTAINER:
        fail(f"the copyright file's Upstream-Contact is {header.get('Upstream-Contact')!r}")
    files = {p["Files"]: (p.get("Copyright"), p.get("License")) for p in rest if "Files" in p}
    wanted = {"*": (HOLDER, "Expat"), "desktop/plimsett.metainfo.xml.in": (HOLDER, "FSFAP")}
    if files != wanted:
        fail(f"the copyright file's Files paragraphs are {files}, not {wanted}")
    texts = {p["License"].split("\n", 1)[0]: p["License"].partition("\n")[2]
             for p in rest if "Files" not in p}
    with open(os.path.join(source, "LICENSE"), encoding="utf-8") as f:
        licence = f.read()
    if f"Copyright {HOLDER}\n" not in licence:
        fail(f"LICENSE does not say Copyright {HOLDER}")
    expat = " ".join(licence[licence.index("Permission is hereby granted"):].split())
    if set(texts) != {"Expat", "FSFAP"} or " ".join(texts["Expat"].split()) != expat:
        fail(f"the copyright file's licence texts are not Expat (as in LICENSE) and FSFAP: {texts}")
    for tag, value in (("project_license", "MIT"), ("metadata_license", "FSFAP")):
        if f"<{tag}>{value}</{tag}>" not in metainfo:
            fail(f"the metainfo's {tag} is not {value}")
    with tempfile.TemporaryDirectory() as scratch:  # lintian leaves a database file in TMPDIR
        lintian = subprocess.run(["lintian", "--fail-on", "error,warning", deb],
                                 capture_output=True, text=True,
                                 env=dict(os.environ, TMPDIR=scratch))
    if lintian.returncode != 0:
        fail(f"lintian reports errors or warnings:\n{lintian.stdout}{lintian.stderr}")


def run(source, work):
    subprocess.run([os.path.join(source, "scripts/package.sh"), "--build",
                    os.path.join(work, "build"), "--dist", os.path.join(work, "dist")],
                   check=True, stdout=subprocess.DEVNULL)
    debs = glob.glob(os.path.join(work, "dist", "plimsett_*.deb"))
    if len(debs) != 1:
        fail(f"package.sh made {debs}, not one package")
    deb = debs[0]
    check_metadata(source, deb)

    paths = package_paths(deb)
    existed = {path for path in paths if os.path.lexists(path)}
    # What else is in the folders the package puts files in, to catch caches left behind.
    folders = listing({os.path.dirname(path) for path in paths} - paths)
    before = installed()
    added = set()
    problems = []
    try:
        apt("install", os.path.abspath(deb))
        added = installed() - before - {"plimsett"}
        leave_if_signalled()
        print(f"apt pulled in: {' '.join(sorted(added)) or 'nothing'}")
        for path in WANTED:
            if not os.path.isfile(path):
                fail(f"{path} is not installed")
        play_from_menu_entry()
    finally:
        apt("purge", "plimsett")
        if added:
            apt("purge", *sorted(added))
        if known_to_dpkg("plimsett"):
            problems.append("dpkg still knows plimsett after the purge")
        left = sorted(path for path in paths - existed if os.path.lexists(path))
        if left:
            problems.append(f"left behind: {left}")
        gone = sorted(path for path in existed if not os.path.lexists(path))
        if gone:
            problems.append(f"gone with the package though they were there before: {gone}")
        if installed() != before:
            problems.append(f"installed packages differ: more {sorted(installed() - before)}, "
                            f"fewer {sorted(before - installed())}")
        changed = [folder for folder, names in listing(folders).items() if folders.get(folder) != names]
        if changed:
            problems.append(f"folders that hold something new or lost something: {changed}")
        for problem in problems:  # shown even when the run had already failed
            print(f"after the purge: {problem}", file=sys.stderr)
    if problems:
        fail("; ".join(problems))
    leave_if_signalled()


def leave_on_signal(number, _frame):
    if signal_state["in_apt"]:
        signal_state["pending"] = number
    else:
        sys.exit(128 + number)  # unwinds through the purge


def main(source, work):
    if os.geteuid() != 0:
        print("SKIP: the package test installs system-wide and needs root")
        sys.exit(SKIP)
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, leave_on_signal)
    os.makedirs(work, exist_ok=True)
    with open(LOCK, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # one run at a time on this machine
        if known_to_dpkg("plimsett"):
            print("SKIP: plimsett is already installed (or its configuration is left); this test "
                  "installs and purges it, so it will not touch that one. "
                  "Remove it first: apt-get purge plimsett")
            sys.exit(SKIP)
        run(source, work)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} SOURCE WORK")
    main(sys.argv[1], sys.argv[2])
    print("PASS")
