"""The scenarios a test script holds, named once: in the script's SCENARIOS,
where ctest learns them too. `SCRIPT --list` prints a line for each scenario
ctest runs, "NAME SERVER [boxes] [long] [wm:MANAGER]...", and the folder's CMakeLists.txt
makes its tests from those lines.

A scenario is its function alone when it runs under an Xvfb with nothing
more; otherwise a Scenario says what else it needs.
"""

import sys
from typing import Callable, NamedTuple

XVFB = "xvfb"
XORG = "xorg-dummy"  # can switch to 800 x 600 for real (with-x-server.sh)
NO_SERVER = "none"  # needs none, or starts its own


class Scenario(NamedTuple):
    run: Callable
    server: str = XVFB
    # A box, or no box at all, is shown: runs once more with a stand-in zenity
    # present, so that no outcome depends on whether the machine has zenity.
    boxes: bool = False
    openbox: bool = False  # runs once more under openbox (PLIMSETT_TEST_WM)
    # Runs once more under each of these (PLIMSETT_TEST_WM), as NAME.MANAGER.
    managers: tuple = ()
    # Runs for tens of seconds: started first when tests run side by side.
    long: bool = False
    listed: bool = True  # False: a part another scenario runs, not a test of its own


def described(entry, plain=XVFB):
    """The entry as a Scenario: a bare function runs under `plain`."""
    return entry if isinstance(entry, Scenario) else Scenario(entry, plain)


def listing(scenarios, plain=XVFB):
    """The lines --list prints."""
    lines = []
    for name, entry in scenarios.items():
        scenario = described(entry, plain)
        if scenario.listed:
            flags = (["boxes"] if scenario.boxes else []) + (["long"] if scenario.long else [])
            managers = (("openbox",) if scenario.openbox else ()) + scenario.managers
            flags += [f"wm:{manager}" for manager in managers]
            lines.append(" ".join([name, scenario.server, *flags]))
    return lines


def chosen(scenarios, usage, arguments=1, more=False, plain=XVFB):
    """The function of the scenario the command line names after `arguments`
    other arguments (and more after it, if `more`); exits with the usage when
    there is none. With --list alone, prints the listing and exits."""
    if sys.argv[1:] == ["--list"]:
        print("\n".join(listing(scenarios, plain)))
        sys.exit(0)
    count = len(sys.argv) - 1
    at = arguments + 1
    if (count < at if more else count != at) or sys.argv[at] not in scenarios:
        sys.exit(f"usage: {sys.argv[0]} {usage} {{{','.join(scenarios)}}}"
                 + (" [ARGUMENT]" if more else ""))
    return described(scenarios[sys.argv[at]]).run
