#!/usr/bin/env python3
"""The Windows headless runner's frame under Wine beside the Linux runner's, same script, same Mesa.

Usage: windows_frame_bench.py LINUX_RUNNER WINDOWS_RUNNER WINE [--runs N] [--frames N]
                              [--json FILE]

Run inside a Wine prefix and on an X server of their own (tests/x11/with-x-server.sh xvfb
tests/windows/with-wine-prefix.sh ...), with LP_NUM_THREADS set as wanted (2 unless given).
Both runners play the same rally, its log thrown away, once to frame 100 and once to frame
100 + N (1,000 by default): the difference of the two, divided by N, is one frame with the
start and the end left out. The runs alternate between the two runners, turn about, so both
see the same load on the machine; each figure is the median of the runs (5 by default). Besides
the wall-clock time, the runner's own CPU (its threads, llvmpipe's among them) and, under Wine,
the CPU of the prefix's wineserver, which every call that goes through the server costs.
"""

import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time

WARM_UP = 100
# The menu put away, a rally with the paddle pushed about, the window closed at the end.
SCRIPT = ("answer no\nat 2 key-down 0x0D\nat 3 key-up 0x0D\n"
          "at 40 key-down 0x27\nat 90 key-up 0x27\nat 140 key-down 0x25\nat 190 key-up 0x25\n"
          "at {end} close\n")


def wineserver_pids():
    """The wineservers of this prefix, found by their environment."""
    prefix = os.environ.get("WINEPREFIX", "").encode()
    pids = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/comm", "rb") as comm:
                if not comm.read().startswith(b"wineserver"):
                    continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if b"WINEPREFIX=" + prefix in environ.read().split(b"\0"):
                    pids.append(int(entry))
        except (OSError, ValueError):
            continue
    return pids


def cpu_seconds(pids):
    total = 0.0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        except OSError:
            pass
    return total


def one_run(command, cwd):
    """Wall-clock seconds, the process's CPU seconds and the wineservers' CPU seconds."""
    servers = wineserver_pids()
    server_before = cpu_seconds(servers)
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise SystemExit(f"{command}: status {process.returncode}")
    return wall, usage.ru_utime + usage.ru_stime, cpu_seconds(servers) - server_before


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("linux")
    parser.add_argument("windows")
    parser.add_argument("wine")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--frames", type=int, default=1000)
    parser.add_argument("--json")
    args = parser.parse_args()
    os.environ.setdefault("LP_NUM_THREADS", "2")
    sides = {"linux": [os.path.abspath(args.linux)],
             "windows": [args.wine, os.path.abspath(args.windows)]}
    figures = {side: {"wall": [], "cpu": [], "server": []} for side in sides}
    with tempfile.TemporaryDirectory(prefix="plimsett-windows-bench-") as folder:
        scripts = {}
        for name, end in (("short", WARM_UP), ("long", WARM_UP + args.frames)):
            scripts[name] = os.path.join(folder, name + ".script")
            with open(scripts[name], "w", encoding="ascii") as out:
                out.write(SCRIPT.format(end=end))
        # One run of each first: Wine's first start in a prefix loads more.
        for command in sides.values():
            one_run(command + [scripts["short"]], folder)
        for run in range(args.runs):
            order = list(sides) if run % 2 == 0 else list(reversed(sides))
            for side in order:
                short = one_run(sides[side] + [scripts["short"]], folder)
                long = one_run(sides[side] + [scripts["long"]], folder)
                for key, a, b in zip(("wall", "cpu", "server"), short, long):
                    figures[side][key].append(1e3 * (b - a) / args.frames)
    result = {"lp_num_threads": int(os.environ["LP_NUM_THREADS"]), "runs": args.runs,
              "frames": args.frames}
    for side, values in figures.items():
        result[side] = {key: statistics.median(v) for key, v in values.items()}
        result[side]["wall_all"] = values["wall"]
    report(result)
    if args.json:
        with open(args.json, "w") as out:
            json.dump(result, out, indent=1)


def report(r):
    linux, windows = r["linux"], r["windows"]
    ratio = windows["wall"] / linux["wall"]
    print(f"The headless runner's frame, Windows under Wine beside Linux, LP_NUM_THREADS="
          f"{r['lp_num_threads']} (medians of {r['runs']} runs of {r['frames']} frames)")
    print(f"  Linux  (EGL pbuffer)        {linux['wall']:7.3f} ms a frame,"
          f" {linux['cpu']:7.3f} ms CPU")
    print(f"  Windows (WGL, Wine, GLX)    {windows['wall']:7.3f} ms a frame,"
          f" {windows['cpu']:7.3f} ms CPU, wineserver {windows['server']:.3f} ms CPU")
    verdict = "meets" if ratio <= 1.1 else "MISSES"
    print(f"  Windows / Linux: {ratio:.3f} (target <= 1.1: {verdict})")


if __name__ == "__main__":
    main()
