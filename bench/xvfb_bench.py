#!/usr/bin/python3
"""The real game on a private X server: the CPU time it spends per presented frame.

Usage (under an X server of its own, with the game's data folder as the working
directory):
  tests/x11/with-x-server.sh xvfb bench/xvfb_bench.py SWAP_LOG_LIBRARY OUT.json \
      NAME=PLIMSETT [NAME=PLIMSETT ...]

Each run starts one program with LP_NUM_THREADS set and the swap_log library
preloaded (tests/x11/swap_log.cpp: the monotonic time of every swap), answers
No to fullscreen and leaves the menu up over the rolling tunnel: the full scene
and the overlay every frame, and no point ending in a pause. After a warm-up it
reads every thread's CPU time from /proc/PID/task/*/stat at the start and the
end of a measured stretch and counts the swaps in between. The threads are
summed as the main thread, llvmpipe's rasterizer threads ("llvmpipe-N") and
the rest (SDL's sound and helper threads). Runs go round the programs and the
thread counts in turn, so that each sees the same load on the machine.

  BENCH_XVFB_RUNS     runs of each program at each thread count (default 5)
  BENCH_XVFB_SECONDS  length of the measured stretch (default 10)
  BENCH_XVFB_THREADS  the LP_NUM_THREADS values (default "2 8")
"""

import json
import os
import pathlib
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "x11"))

from desktop import open_game, request_close, start, wait_exit, wait_for, x_display  # noqa: E402
from readings import swap_times  # noqa: E402

PIXELS = 800 * 600  # the game's drawing area, every pixel of which each frame draws
WARM_UP = 3.0  # seconds: llvmpipe builds its shader variants on the first frames
TICK = os.sysconf("SC_CLK_TCK")


def thread_times(pid):
    """Thread id -> (name, CPU seconds in user and system mode) for every thread now."""
    times = {}
    for task in pathlib.Path(f"/proc/{pid}/task").iterdir():
        try:
            stat = (task / "stat").read_text()
        except (FileNotFoundError, ProcessLookupError):
            continue  # gone while we looked
        # The name is in parentheses and may hold spaces; utime and stime are
        # the 14th and 15th fields of the line.
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        times[int(task.name)] = (name, (int(fields[11]) + int(fields[12])) / TICK)
    return times


def kind(pid, tid, name):
    if tid == pid:
        return "main"
    return "rasterizer" if name.startswith("llvmpipe") else "other"


def measure(program, threads, seconds, swap_library):
    with tempfile.TemporaryDirectory() as folder:
        swaps = os.path.join(folder, "swaps")
        env = dict(os.environ, LP_NUM_THREADS=str(threads), SDL_AUDIODRIVER="dummy",
                   LD_PRELOAD=swap_library, PLIMSETT_SWAP_LOG=swaps)
        game = start(program, env=env)
        d = x_display()
        window = open_game(d, game)
        wait_for(game, "frames", lambda: True if len(swap_times(swaps)) > 10 else None)
        time.sleep(WARM_UP)
        begin_wall = time.monotonic()
        begin = thread_times(game.pid)
        time.sleep(seconds)
        end = thread_times(game.pid)
        end_wall = time.monotonic()
        frames = [t for t in swap_times(swaps) if begin_wall <= t <= end_wall]
        request_close(d, window)
        wait_exit(game)
        d.close()
    cpu = {"main": 0.0, "rasterizer": 0.0, "other": 0.0}
    for tid, (name, total) in end.items():
        cpu[kind(game.pid, tid, name)] += total - begin.get(tid, (name, 0.0))[1]
    count = len(frames)
    whole = sum(cpu.values())
    return {
        "frames": count,
        "seconds": end_wall - begin_wall,
        "fps": count / (end_wall - begin_wall),
        "main_ms": 1e3 * cpu["main"] / count,
        "rasterizer_ms": 1e3 * cpu["rasterizer"] / count,
        "other_ms": 1e3 * cpu["other"] / count,
        "process_ms": 1e3 * whole / count,
        "ns_per_pixel": 1e9 * whole / count / PIXELS,
        "cores": whole / (end_wall - begin_wall),
    }


FIGURES = ("fps", "main_ms", "rasterizer_ms", "other_ms", "process_ms", "ns_per_pixel", "cores")


def summary(runs):
    """Median, least and most of each figure over the runs."""
    return {f: {"median": statistics.median(r[f] for r in runs),
                "min": min(r[f] for r in runs),
                "max": max(r[f] for r in runs)} for f in FIGURES}


def main():
    if len(sys.argv) < 4 or any("=" not in a for a in sys.argv[3:]):
        sys.exit(__doc__)
    swap_library, out = sys.argv[1], pathlib.Path(sys.argv[2])
    programs = dict(a.split("=", 1) for a in sys.argv[3:])
    runs = int(os.environ.get("BENCH_XVFB_RUNS", "5"))
    seconds = float(os.environ.get("BENCH_XVFB_SECONDS", "10"))
    thread_counts = [int(t) for t in os.environ.get("BENCH_XVFB_THREADS", "2 8").split()]

    results = {name: {t: [] for t in thread_counts} for name in programs}
    for run in range(runs):
        for threads in thread_counts:
            for name, program in programs.items():
                figures = measure(os.path.abspath(program), threads, seconds, swap_library)
                results[name][threads].append(figures)
                print(f"run {run + 1}/{runs} {name} LP_NUM_THREADS={threads}: "
                      f"{figures['fps']:.2f} fps, CPU ms per frame: main {figures['main_ms']:.3f}"
                      f" rasterizer {figures['rasterizer_ms']:.3f} other {figures['other_ms']:.3f}"
                      f" process {figures['process_ms']:.3f}"
                      f" ({figures['ns_per_pixel']:.1f} ns a pixel)", file=sys.stderr)
    report = {
        "context": {"seconds": seconds, "runs": runs, "pixels": PIXELS,
                    "load_average": pathlib.Path("/proc/loadavg").read_text().split()[:3]},
        "programs": {name: {str(t): {"runs": r, "summary": summary(r)} for t, r in by.items()}
                     for name, by in results.items()},
    }
    out.write_text(json.dumps(report, indent=1))


if __name__ == "__main__":
    main()
