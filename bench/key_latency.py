#!/usr/bin/env python3
"""Key-to-screen latency of the real game, and its frame pace and main-thread CPU.

Usage: key_latency.py PLIMSETT PROBE_LIBRARY [--presses N] [--json FILE] [--label TEXT]
                      [--keep FOLDER]
       key_latency.py --from FOLDER [--json FILE] [--label TEXT]   (a kept run again)

Run under an X server of its own (tests/x11/with-x-server.sh xvfb ...) from the
game's data folder, with LP_NUM_THREADS set as wanted. The game runs with
bench/swap_probe.cpp preloaded, which logs every swap with one pixel of the
frame shown, on the menu's Exit plate. Escape is pressed through XTest at
random moments, each time held 60 ms as a player holds it, and each press's
latency is the time from the key event to the first swap whose pixel shows the
menu's change. A press is left out when no change follows it within 0.3 s or
before the next press, when frames stopped for over 0.1 s (the end-of-point
clip) between the previous press and the change, or when the screen did not
change exactly once, for the previous press, between the two presses. The figures: latency mean, median and 90th percentile, the
frame's drawing time (from the frame's first reading of the queue, after
StartFrame's wait, to the swap's return), frames a second, and the main
thread's CPU per frame.
"""

import argparse
import json
import os
import random
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "x11"))
from desktop import fail, open_game, request_close, start, wait_exit, wait_for, x_display  # noqa: E402

PERIOD_MS = 1000.0 / 60.0
HELD = 0.060  # seconds each press is held
GAP = (0.30, 0.50)  # seconds between presses, drawn at random
LONGEST_WAIT = 0.3  # seconds from a press to its change before the press is left out
STALL = 0.1  # seconds without a frame that leave a press out
SETTLE = 30  # frames after start-up before the pace and CPU are counted


def read_swaps(path):
    swaps = []
    if not os.path.exists(path):
        return swaps  # no frame yet
    with open(path) as log:
        for line in log:
            if line.endswith("\n"):
                end, r, g, b, draw, cpu, hold = (int(v) for v in line.split())
                swaps.append({"t": end / 1e9, "menu": menu_pixel(r, g, b), "draw": draw / 1e6,
                              "cpu": cpu / 1e6, "hold": hold / 1e6})
    return swaps


def menu_pixel(r, g, b):
    # The fog at the tunnel's end is about (178, 178, 204); through the Exit
    # plate it is about (93, 97, 114).
    return b < 160


def press_escape(d, keycode, window):
    from Xlib import X
    from Xlib.ext import xtest
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    d.sync()
    before = time.monotonic()
    xtest.fake_input(d, X.KeyPress, keycode)
    d.sync()
    after = time.monotonic()
    time.sleep(HELD)
    xtest.fake_input(d, X.KeyRelease, keycode)
    d.sync()
    # The server made the event while the round trip was under way.
    return (before + after) / 2, after - before


def latencies(swaps, presses):
    """Each measured press's latency, and the drawing time of the frame that
    showed its change, in milliseconds; and how many presses were left out."""
    found = []
    left_out = 0
    for i, (at, _) in enumerate(presses):
        since = presses[i - 1][0] if i > 0 else 0.0
        following = presses[i + 1][0] if i + 1 < len(presses) else float("inf")
        # From the previous press on: a stall there may have held back its change.
        earlier = [s for s in swaps if since <= s["t"] < at]
        later = [s for s in swaps if s["t"] >= at]
        if not earlier or not later:
            left_out += 1
            continue
        state = earlier[-1]["menu"]
        stalled = any(b["t"] - a["t"] > STALL for a, b in zip(swaps, swaps[1:])
                      if since <= b["t"] and a["t"] < at)
        # Since the previous press, the screen changed once, for that press:
        # not yet, or again by itself at the end of a point, and this press's
        # change cannot be told.
        changes = sum(1 for a, b in zip(swaps, swaps[1:])
                      if since <= b["t"] < at and a["menu"] != b["menu"])
        stalled = stalled or changes != (1 if i > 0 else 0)
        previous = earlier[-1]["t"]
        change = None
        for swap in later:
            if swap["t"] - previous > STALL:
                stalled = True
                break
            previous = swap["t"]
            if swap["menu"] != state:
                change = swap
                break
        if stalled or change is None or change["t"] - at > LONGEST_WAIT or change["t"] >= following:
            left_out += 1
            continue
        found.append(((change["t"] - at) * 1000.0, change["draw"]))
    return found, left_out


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def run_game(args):
    """Plays the game with the presses; gives the swaps (after start-up) and the presses."""
    from Xlib import XK
    d = x_display()
    keycode = d.keysym_to_keycode(XK.string_to_keysym("Escape"))
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "swaps")
        env = dict(os.environ, LD_PRELOAD=os.path.abspath(args.probe), PLIMSETT_PROBE_LOG=log)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        game = start(os.path.abspath(args.plimsett), env=env)
        window = open_game(d, game)
        wait_for(game, "frames with the menu up",
                 lambda: True if sum(s["menu"] for s in read_swaps(log)) > SETTLE else None)
        presses = []
        for _ in range(args.presses):
            time.sleep(random.uniform(*GAP))
            presses.append(press_escape(d, keycode, window))
        time.sleep(GAP[1])
        request_close(d, window)
        wait_exit(game)
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            shutil.copy(log, os.path.join(args.keep, "swaps"))
            with open(os.path.join(args.keep, "presses"), "w") as out:
                out.writelines(f"{at} {trip}\n" for at, trip in presses)
        return read_swaps(log)[SETTLE:], presses


def kept_run(folder):
    """The swaps and presses of a run kept with --keep."""
    with open(os.path.join(folder, "presses")) as kept:
        presses = [tuple(float(v) for v in line.split()) for line in kept]
    return read_swaps(os.path.join(folder, "swaps"))[SETTLE:], presses


def summarise(swaps, presses, label, threads):
    found, left_out = latencies(swaps, presses)
    if len(found) < 30:
        fail(f"only {len(found)} presses measured ({left_out} left out); at least 30 are needed")
    times = [ms for ms, _ in found]
    # Frames that came within STALL of the one before: not the end-of-point clip.
    pairs = [(a, b) for a, b in zip(swaps, swaps[1:]) if b["t"] - a["t"] <= STALL]
    steady = [b for _, b in pairs]
    menu = [s["cpu"] for s in steady if s["menu"]]
    play = [s["cpu"] for s in steady if not s["menu"]]
    return {
        "label": label,
        "lp_num_threads": threads,
        "presses": len(found),
        "left_out": left_out,
        "latency_ms": {"mean": statistics.mean(times), "median": statistics.median(times),
                       "p90": percentile(times, 0.9), "min": min(times), "max": max(times)},
        # Less the drawing time of the frame that showed the change, in periods.
        "latency_less_draw_periods_mean": statistics.mean(ms - draw for ms, draw in found)
        / PERIOD_MS,
        "draw_ms": {"median": statistics.median(s["draw"] for s in steady),
                    "mean": statistics.mean(s["draw"] for s in steady)},
        "frames_per_second": len(steady) / sum(b["t"] - a["t"] for a, b in pairs),
        # Swaps follow the drawing, whose time varies; one over 1.5 periods
        # after the one before means a frame was drawn late.
        "late_frames": sum(1 for a, b in pairs if b["t"] - a["t"] > PERIOD_MS * 1.5e-3),
        "frames": len(steady),
        "main_cpu_ms_per_frame": statistics.mean(s["cpu"] for s in steady),
        "main_cpu_ms_per_frame_menu": statistics.mean(menu) if menu else None,
        "main_cpu_ms_per_frame_play": statistics.mean(play) if play else None,
        "hold_cpu_ms_per_frame": statistics.mean(s["hold"] for s in steady),
        "xtest_round_trip_ms_max": max(trip for _, trip in presses) * 1000.0,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("plimsett", nargs="?")
    parser.add_argument("probe", nargs="?")
    parser.add_argument("--presses", type=int, default=100)
    parser.add_argument("--json")
    parser.add_argument("--label", default="")
    parser.add_argument("--seed", type=int, default=11)
    parser.add_argument("--keep", help="a folder to keep the swap log and the presses in")
    parser.add_argument("--from", dest="kept", help="measure a run kept with --keep instead")
    args = parser.parse_args()
    random.seed(args.seed)
    if args.kept:
        swaps, presses = kept_run(args.kept)
    elif args.plimsett and args.probe:
        swaps, presses = run_game(args)
    else:
        parser.error("PLIMSETT and PROBE_LIBRARY, or --from FOLDER")
    result = summarise(swaps, presses, args.label, os.environ.get("LP_NUM_THREADS", "default"))
    if args.json:
        with open(args.json, "w") as out:
            json.dump(result, out, indent=1)
    report(result)


def report(r):
    lat = r["latency_ms"]
    draw = r["draw_ms"]["mean"]
    print(f"{r['label']} LP_NUM_THREADS={r['lp_num_threads']}: {r['presses']} presses"
          f" ({r['left_out']} left out)")
    print(f"  latency ms: mean {lat['mean']:.1f}, median {lat['median']:.1f}, p90 {lat['p90']:.1f}"
          f" (min {lat['min']:.1f}, max {lat['max']:.1f}); less the showing frame's drawing:"
          f" {r['latency_less_draw_periods_mean']:.2f} periods on average")
    mean_target = 1.5 * PERIOD_MS + draw
    p90_target = 2 * PERIOD_MS + draw
    print(f"  first emptying of the queue to the swap's return: mean {draw:.2f} ms, median"
          f" {r['draw_ms']['median']:.2f}")
    print(f"  targets with that mean: mean <= {mean_target:.1f} ms"
          f" ({'meets' if lat['mean'] <= mean_target else 'MISSES'}), p90 <= {p90_target:.1f} ms"
          f" ({'meets' if lat['p90'] <= p90_target else 'MISSES'})")
    print(f"  {r['frames_per_second']:.2f} frames a second ({r['late_frames']} of {r['frames']}"
          f" came over 1.5 periods after the one before)")
    print(f"  main thread: {r['main_cpu_ms_per_frame']:.3f} ms CPU a frame (menu"
          f" {r['main_cpu_ms_per_frame_menu']:.3f}, play {r['main_cpu_ms_per_frame_play']:.3f}),"
          f" of which {r['hold_cpu_ms_per_frame']:.3f} ms between the swap and the queue's reading")


if __name__ == "__main__":
    main()
