"""Starting, waiting for and ending the games a desktop scenario plays, for the
X11 scenarios and the Wayland ones alike.

Every wait polls until a deadline, so a slow machine only takes longer; a
failure ends the scenario saying what it waited for, where a game that had not
ended was waiting, and what the game wrote. Whatever a game started goes with
it.
"""

import contextlib
import os
import shutil
import signal
import subprocess
import sys
import time
import traceback

TIMEOUT = 60.0  # seconds for anything to happen
# Seconds for a whole X11 scenario: below ctest's limit of 180, so that a
# scenario whose waits add up past it still says what it was waiting for.
SCENARIO_LIMIT = 165

started = []  # every game started, to be stopped if the scenario runs out of time
# In the environment of every game this scenario starts, and so of each game's
# watchdog, which leaves the game's process group: what tells them from the
# games of other scenarios on the same machine. A display's number tells
# nothing once its server is gone: the next server started anywhere takes it.
OWNER = ("PLIMSETT_TEST_OWNER", f"{os.getpid()}.{time.monotonic_ns()}")


def game_environment(env):
    """`env` with what every game a scenario starts carries: the owner's mark,
    and the preload given for the game alone (PLIMSETT_GAME_PRELOAD), not for
    its surroundings."""
    env = dict(env)
    env[OWNER[0]] = OWNER[1]
    preload = os.environ.get("PLIMSETT_GAME_PRELOAD")
    if preload:
        env["LD_PRELOAD"] = " ".join(filter(None, (env.get("LD_PRELOAD"), preload)))
    return env


def launch(command, env, **options):
    """Starts a game (`options` as for Popen) with its output read through pipes."""
    game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=env, **options)
    started.append(game)
    return game


def children(pid):
    """The processes whose parent is `pid`."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except (OSError, IndexError):
                continue  # gone while we looked
            if int(fields[1]) == pid:
                found.append(int(entry))
    return found


def read_proc(path):
    try:
        with open(path) as f:
            return f.read().strip()
    except OSError:
        return "?"


def where_waiting(game):
    """Where each thread of the game and of its children was waiting (state,
    kernel wait channel, system call): what a failure says of a game that did
    not end, so that a rare hang shows its cause."""
    lines = []
    for pid in [game.pid] + children(game.pid):
        tasks = []
        with contextlib.suppress(OSError):  # gone meanwhile
            tasks = sorted(os.listdir(f"/proc/{pid}/task"))
        for task in tasks:
            base = f"/proc/{pid}/task/{task}"
            state = read_proc(f"{base}/stat").rsplit(")", 1)[-1].split()[:1]
            call = read_proc(f"{base}/syscall").split(" ")[0]
            lines.append(f"{pid}/{task} {read_proc(f'{base}/comm')} {' '.join(state)} "
                         f"wchan={read_proc(f'{base}/wchan')} syscall={call}")
        # Where a debugger is at hand, the stacks too; the outcome is the same without.
        if shutil.which("gdb"):
            with contextlib.suppress(subprocess.SubprocessError, OSError):
                lines.append(subprocess.run(
                    ["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 25"],
                    capture_output=True, text=True, timeout=30).stdout)
    return "\n".join(lines)


def stop(game):
    """Kills the game and its children: SDL shows each box from a child of the
    game's, which, left without its parent, would show the box and hold the
    game's output open for ever."""
    if game.poll() is None:
        for child in children(game.pid):
            with contextlib.suppress(ProcessLookupError):
                os.kill(child, signal.SIGKILL)
        game.kill()


def output(game, timeout=TIMEOUT):
    """What the game wrote, read to the end of its pipes; None if a process it
    started still holds them after `timeout` seconds."""
    try:
        return game.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        return None


def fail(message, game=None):
    if game is not None:
        if game.poll() is None:
            message += f"\n--- where the game waited ---\n{where_waiting(game)}"
        stop(game)
        written = output(game, timeout=10.0)
        if written is None:
            message += "\n(the game's output is not shown: a process it started still holds it)"
        else:
            message += f"\n--- game stdout ---\n{written[0]}\n--- game stderr ---\n{written[1]}"
    sys.exit(f"FAIL: {message}")


def limit_scenario(seconds=SCENARIO_LIMIT):
    """Ends the scenario, saying where it stood, once `seconds` have passed."""
    def out_of_time(_signal, frame):
        where = "".join(traceback.format_stack(frame))
        for game in started:
            stop(game)
        sys.exit(f"FAIL: the scenario did not end within {seconds} s; it was at\n{where}")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(seconds)


def wait_exit(game, timeout=TIMEOUT, what="the game did not end", status=0):
    """Waits for the game to end with `status`; gives what it wrote."""
    try:
        ended = game.wait(timeout)
    except subprocess.TimeoutExpired:
        fail(what, game)
    if ended != status:
        fail(f"the game ended with status {ended}, not {status}", game)
    written = output(game)
    if written is None:
        fail(f"the game ended, but a process it started still held its output {TIMEOUT:.0f} s"
             " later")
    return written


def within(since, bound, done, late):
    """Polls `done` until it gives true; calls `late`, which fails the scenario,
    once a poll begun more than `bound` seconds after `since` still finds it
    false. Judged by when each poll begins: on a busy machine a poll may itself
    take long, and that time is the machine's, not the game's."""
    while True:
        begun = time.monotonic()
        if done():
            return
        if begun - since > bound:
            late()
            return
        time.sleep(0.02)


def wait_for(game, what, condition, timeout=TIMEOUT):
    """Polls `condition` until it gives something other than None; fails once
    `timeout` seconds have passed, or once the game (if one is given) ends."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = condition()
        if found is not None:
            return found
        if game is not None and game.poll() is not None:
            fail(f"the game ended (status {game.returncode}) before {what}", game)
        time.sleep(0.05)
    fail(f"timed out waiting for {what}", game)
