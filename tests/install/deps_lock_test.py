#!/usr/bin/env python3
"""scripts/install-deps.sh waits for the package manager's locks.

Usage: deps_lock_test.py INSTALL_DEPS. Runs the script with stand-ins for
apt-get, dpkg-query and sudo first on its PATH, so nothing is installed: every
package reads as missing, and apt-get answers as the case says. A lock held by
someone else is waited for (apt-get tried again, and asked to wait for dpkg's
lock itself), and said once; any other failure ends the script at once.
"""

import os
import subprocess
import sys
import tempfile

LOCKED = "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
BROKEN = "E: The repository 'http://deb.example.org bookworm Release' does not have a Release file."
WAIT = "-o DPkg::Lock::Timeout=600"

# apt-get's stand-in: each call is recorded; the first FAILS calls print
# $APT_ERROR and fail with 100, as apt-get does.
APT_GET = """#!/bin/sh
echo "$*" >>"$STUB_DIR/calls"
count=$(wc -l <"$STUB_DIR/calls")
if [ "$count" -le "$FAILS" ]; then
    echo "$APT_ERROR" >&2
    exit 100
fi
"""
STUBS = {
    "apt-get": APT_GET,
    "dpkg-query": "#!/bin/sh\nexit 1\n",  # nothing is installed
    "sudo": '#!/bin/sh\nexec "$@"\n',
}

UPDATE = f"{WAIT} update -qq"
INSTALL = f"{WAIT} install -y -qq --no-install-recommends"  # then the play list's packages

# (name, apt-get's error, how many calls fail, status, the calls made, "Waiting" lines)
CASES = [
    ("lists-lock-held", LOCKED, 2, 0, [UPDATE] * 3 + [INSTALL], 1),
    ("other-failure-at-once", BROKEN, 1, 1, [UPDATE], 0),
]


def fail(message):
    sys.exit(f"FAIL: {message}")


def run_case(script, name, error, fails, status, calls, waits):
    with tempfile.TemporaryDirectory() as stub_dir:
        for program, text in STUBS.items():
            path = os.path.join(stub_dir, program)
            with open(path, "w") as stub:
                stub.write(text)
            os.chmod(path, 0o755)
        env = dict(os.environ, PATH=f"{stub_dir}:{os.environ['PATH']}", STUB_DIR=stub_dir,
                   FAILS=str(fails), APT_ERROR=error)
        # A generous bound: the script's own wait is 10 minutes.
        run = subprocess.run([script, "play"], env=env, capture_output=True, text=True,
                             timeout=120)
        with open(os.path.join(stub_dir, "calls")) as made:
            got = [line[:len(INSTALL)] if line.startswith(INSTALL) else line
                   for line in made.read().splitlines()]
    said = run.stdout.count("Waiting for another package manager")
    if (run.returncode, got, said) != (status, calls, waits):
        fail(f"{name}: status {run.returncode}, calls {got}, {said} waiting line(s); expected "
             f"{status}, {calls}, {waits}\n--- output ---\n{run.stdout}{run.stderr}")
    print(f"{name}: status {run.returncode}, {len(got)} apt-get call(s)")


def main(script):
    for case in CASES:
        run_case(script, *case)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} INSTALL_DEPS")
    main(sys.argv[1])
    print("PASS")
