#!/usr/bin/env python3
"""Prints Plimsett's performance figures from the benchmark programs' JSON files.

Usage: bench_summary.py FOLDER

FOLDER holds rules.json, loading.json, sound.json and, for each rasterizer
thread count T that was run, frame-tT.json, startup-tT.json and latency-tT.json
(the key-latency runs) and playback-tT.txt (the timed playbacks, one line a
repetition), as scripts/bench.sh writes them, xvfb.json from bench/xvfb_bench.py,
and windows-frame.json from bench/windows_frame_bench.py when a Windows build was
there. Every figure is the median of the repetitions; each target
is checked against it.
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "bench"))
import key_latency  # noqa: E402
import windows_frame_bench  # noqa: E402

FRAME_60HZ_NS = 1e9 / 60.0
TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def medians(path):
    """Name -> the median row of each benchmark in one JSON file, and its context."""
    data = json.loads(path.read_text())
    rows = {}
    for row in data["benchmarks"]:
        if row.get("aggregate_name") == "median":
            rows[row["run_name"]] = row
        elif row.get("run_type") == "iteration" and row["run_name"] not in rows:
            rows[row["run_name"]] = row  # a run without repetitions
    return rows, data["context"]


def find(rows, prefix):
    for name, row in rows.items():
        if name.startswith(prefix):
            return row
    raise KeyError(prefix)


def ns(row):
    return row["real_time"] * TO_NS[row["time_unit"]]


def verdict(ok):
    return "meets" if ok else "MISSES"


def rules(folder):
    rows, _ = medians(folder / "rules.json")
    step = ns(find(rows, "BM_StepRallyAndSpin"))
    keys = ns(find(rows, "BM_ApplyKeyboardRules"))
    frame = ns(find(rows, "BM_RulesPerFrame"))
    share = 100.0 * frame / FRAME_60HZ_NS
    print("Game logic per frame")
    print(f"  StepRally + UpdateBallSpin       {step:8.1f} ns")
    print(f"  ApplyKeyboardRules               {keys:8.1f} ns")
    print(f"  all three, one frame             {frame:8.1f} ns = {share:.5f} % of a 60 Hz frame"
          f"  (target <= 0.01 %: {verdict(share <= 0.01)})")
    if any(name.startswith("BM_RecordFrame") for name in rows):
        record = ns(find(rows, "BM_RecordFrame"))
        print(f"  a recorded frame, a key in it    {record:8.1f} ns ="
              f" {100.0 * record / FRAME_60HZ_NS:.5f} % of a 60 Hz frame")


def sound(folder):
    rows, _ = medians(folder / "sound.json")
    print("Asynchronous clip start, already decoded (SDL backend)")
    for name, row in sorted(rows.items()):
        start = ns(row)
        share = 100.0 * start / FRAME_60HZ_NS
        reads = int(row.get("read_calls", -1))
        read_bytes = int(row.get("read_bytes", -1))
        clip = name.split("/", 1)[1]
        print(f"  {clip:14} {start / 1e3:8.3f} us = {share:.4f} % of a 60 Hz frame"
              f"  (target <= 0.1 %: {verdict(share <= 0.1)}); reads during the plays:"
              f" {reads} calls, {read_bytes} bytes")


def loading(folder):
    rows, _ = medians(folder / "loading.json")
    print("Loading")
    for name, row in sorted(rows.items()):
        if name.startswith("BM_ReadDibFile"):
            label = name.replace("BM_ReadDibFile", "ReadDibFile").replace("/", " ")
            print(f"  {label:34} {ns(row) / 1e3:8.1f} us")
    print(f"  LoadTextures, all seven          {ns(find(rows, 'BM_LoadTextures')) / 1e6:8.2f} ms")


def frame(path):
    rows, context = medians(path)
    print(f"Frame at 800 x 600, LP_NUM_THREADS={context.get('lp_num_threads', '?')}"
          f" ({context.get('gl_renderer', '?')})")
    empty = ns(find(rows, "BM_EmptyFrame")) / 1e6
    print(f"  separate runs (ms per frame):  empty {empty:.3f}")
    for scene in ("Rally", "Menu"):
        baseline = ns(find(rows, f"BM_Baseline{scene}")) / 1e6
        game = ns(find(rows, f"BM_GameFrame{scene}")) / 1e6
        print(f"    {scene.lower():5}  baseline {baseline:7.3f}  game {game:7.3f}"
              f"  game/baseline {game / baseline:.3f}  baseline/empty {baseline / empty:.1f}")
    print("  side by side, frame by frame (ms per frame):")
    for scene in ("Rally", "Menu"):
        row = find(rows, f"BM_SideBySide{scene}")
        ratio = row["game_per_baseline"]
        print(f"    {scene.lower():5}  empty {row['empty_ms']:6.3f}  baseline {row['baseline_ms']:7.3f}"
              f"  game {row['game_ms']:7.3f}"
              f"  game/baseline {ratio:.3f} (target <= 1.05: {verdict(ratio <= 1.05)})"
              f"  baseline/empty {row['baseline_per_empty']:.1f}")
    for keep in (1, 0):
        row = find(rows, f"BM_Heap1000Frames/keep_log:{keep}")
        print(f"  heap in use, frame 100 -> 1000, backend log {'kept' if keep else 'not kept'}:"
              f" {row['heap_frame100_kib']:.1f} -> {row['heap_frame1000_kib']:.1f} KiB,"
              f" {row['growth_bytes_per_frame']:+.1f} bytes per frame")


def startup(path):
    rows, context = medians(path)
    bare = find(rows, "BM_StartupBareContext")
    first = find(rows, "BM_StartupBareFirstFrame")
    game = find(rows, "BM_StartupToFirstFrame")
    memory = find(rows, "BM_Memory1000Frames")
    ratio = ns(game) / ns(bare)
    print(f"Start-up, headless, LP_NUM_THREADS={context.get('lp_num_threads', '?')}"
          " (ms from spawning to the first finished frame; peak resident memory)")
    for label, row in (("bare context", bare), ("bare first frame (same textures, same frame)",
                                                 first), ("plimsett-headless", game)):
        print(f"  {label:46} {ns(row) / 1e6:7.1f} ms (context current at"
              f" {row['context_ms']:5.1f}), peak {row['peak_rss_kib'] / 1024:5.1f} MiB")
    print(f"  game / bare context {ratio:.2f} (target <= 1.5: {verdict(ratio <= 1.5)});"
          f" game / bare first frame {ns(game) / ns(first):.2f}")
    print("Memory of a 1,000-frame headless run (rallies and menus)")
    print_memory(memory)


def print_memory(memory):
    print(f"  peak resident {memory['peak_rss_kib'] / 1024:.1f} MiB;"
          f" resident at frame 100 {memory['rss_frame100_kib'] / 1024:.1f} MiB,"
          f" at frame 1000 {memory['rss_frame1000_kib'] / 1024:.1f} MiB"
          f" ({memory['growth_kib']:+.0f} KiB)")


def fixed_mmap(path):
    rows, _ = medians(path)
    print("The same run with MALLOC_MMAP_THRESHOLD_=131072 (LP_NUM_THREADS=2)")
    print_memory(find(rows, "BM_Memory1000Frames"))


def playback(path):
    """plimsett-headless --time on the fixed recording: "N frames, S seconds, F
    frames per second" a repetition."""
    runs = [line.split() for line in path.read_text().splitlines() if line]
    threads = path.stem.split("-t")[-1].lstrip("0")
    if not runs:
        print(f"Timed playback, LP_NUM_THREADS={threads}: no run ended")
        return
    seconds = sorted(float(run[2]) for run in runs)
    rates = sorted(float(run[4]) for run in runs)
    print(f"Timed playback of bench/recording.script ({runs[0][0]} frames),"
          f" LP_NUM_THREADS={threads}: {seconds[len(seconds) // 2]:.3f} s,"
          f" {rates[len(rates) // 2]:.1f} frames a second"
          f" ({rates[0]:.1f} - {rates[-1]:.1f})")


def xvfb(path):
    """The real game on Xvfb, each program at each thread count: medians with
    the least and most of the runs; the targets against the build run before."""
    data = json.loads(path.read_text())
    programs = data["programs"]
    print(f"The real game on Xvfb, menu up (medians of {data['context']['runs']} runs of"
          f" {data['context']['seconds']:.0f} s; least - most; CPU ms per presented frame)")
    for name, by_threads in programs.items():
        for threads, result in sorted(by_threads.items(), key=lambda item: int(item[0])):
            s = result["summary"]

            def figure(key, digits):
                f = s[key]
                return f"{f['median']:.{digits}f} ({f['min']:.{digits}f} - {f['max']:.{digits}f})"

            line = (f"  {name:6} LP_NUM_THREADS={threads}: {figure('fps', 2)} fps;"
                    f" main {figure('main_ms', 3)}, rasterizer {figure('rasterizer_ms', 2)},"
                    f" other {figure('other_ms', 3)}, process {figure('process_ms', 2)};"
                    f" {figure('ns_per_pixel', 1)} ns a pixel")
            print(line)
            main_ms = s["main_ms"]["median"]
            target = f"    main thread <= 1.2 ms: {verdict(main_ms <= 1.2)}"
            if name != "before" and "before" in programs and threads in programs["before"]:
                before = programs["before"][threads]["summary"]["process_ms"]["median"]
                ratio = s["process_ms"]["median"] / before
                target += f"; process / before {ratio:.3f} (target <= 0.85: {verdict(ratio <= 0.85)})"
            if name != "before":
                print(target)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = pathlib.Path(sys.argv[1])
    rules(folder)
    sound(folder)
    loading(folder)
    for path in sorted(folder.glob("frame-t*.json")):
        frame(path)
    for path in sorted(folder.glob("startup-t*.json")):
        startup(path)
    if (folder / "memory-fixed-mmap.json").exists():
        fixed_mmap(folder / "memory-fixed-mmap.json")
    for path in sorted(folder.glob("playback-t*.txt")):
        playback(path)
    for path in sorted(folder.glob("latency-t*.json")):
        key_latency.report(json.loads(path.read_text()))
    if (folder / "xvfb.json").exists():
        xvfb(folder / "xvfb.json")
    if (folder / "windows-frame.json").exists():
        windows_frame_bench.report(json.loads((folder / "windows-frame.json").read_text()))


if __name__ == "__main__":
    main()
