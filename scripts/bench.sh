#!/usr/bin/env bash
# Builds Plimsett in Release and runs every benchmark, each figure the median of
# several repetitions, then prints the machine and the figures against their
# targets (see docs/PERFORMANCE.md). The frame and start-up benchmarks run once
# per llvmpipe thread count in BENCH_THREADS (default: 2, and this machine's
# core count when it has more).
#
#   BENCH_REPETITIONS  repetitions of each benchmark (default 5)
#   BENCH_THREADS      LP_NUM_THREADS values for the frame and start-up runs
#   BENCH_LATENCY_THREADS  LP_NUM_THREADS values for the key-latency runs (default 2 8)
#   BENCH_PRESSES      Escape presses in each key-latency run (default 100)
#   BENCH_WINDOWS_BUILD  a Windows Release build (default build-windows-release,
#                      as scripts/package-windows.sh makes it): when it is there,
#                      its headless runner under Wine beside this build's
#   BENCH_XVFB_BEFORE  another build's plimsett to run beside this one on Xvfb
#                      (bench/xvfb_bench.py also reads BENCH_XVFB_RUNS,
#                      BENCH_XVFB_SECONDS and BENCH_XVFB_THREADS)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=$(nproc)
repetitions=${BENCH_REPETITIONS:-5}
threads=${BENCH_THREADS:-$( ((cores > 2)) && echo "2 $cores" || echo 2)}

build="$root/build-bench"
results="$build/bench-results"
# Tests are left out: no benchmark needs them.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLIMSETT_WERROR=ON \
    -DPLIMSETT_TESTS=OFF >/dev/null
cmake --build "$build" -j"$cores" >/dev/null
rm -rf "$results"
mkdir -p "$results"

run() {
    local program=$1 out=$2
    shift 2
    echo "== $program $*" >&2
    "$build/bench/$program" --benchmark_repetitions="$repetitions" \
        --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
        --benchmark_out="$results/$out.json" --benchmark_out_format=json "$@" >&2
}

run bench_rules rules
run bench_loading loading
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} run bench_sound sound
for count in $threads; do
    LP_NUM_THREADS=$count run bench_frame "frame-t$(printf %02d "$count")" --benchmark_min_time=1
    LP_NUM_THREADS=$count run bench_startup "startup-t$(printf %02d "$count")"
done
# A timed playback of a fixed recording (bench/recording.script), the whole
# game headless as fast as it goes: one line a repetition.
for count in $threads; do
    echo "== plimsett-headless --time LP_NUM_THREADS=$count" >&2
    for _ in $(seq "$repetitions"); do
        LP_NUM_THREADS=$count "$build/plimsett-headless" --time "$root/bench/recording.script"
    done >"$results/playback-t$(printf %02d "$count").txt"
done
# The real game on a private Xvfb: key-to-screen latency, pace and main-thread CPU.
for count in ${BENCH_LATENCY_THREADS:-2 8}; do
    echo "== key_latency.py LP_NUM_THREADS=$count" >&2
    (cd "$build/data" && LP_NUM_THREADS=$count "$root/tests/x11/with-x-server.sh" xvfb \
        /usr/bin/python3 "$root/bench/key_latency.py" "$build/plimsett" \
        "$build/bench/libplimsett_swap_probe.so" --presses "${BENCH_PRESSES:-100}" \
        --json "$results/latency-t$(printf %02d "$count").json" >&2)
done
# The 1,000-frame run again with glibc's mmap threshold fixed, which tells the
# allocator's one-time step in resident size from a growth per frame.
MALLOC_MMAP_THRESHOLD_=131072 LP_NUM_THREADS=2 run bench_startup memory-fixed-mmap \
    --benchmark_filter=Memory
# The real game on a private Xvfb at its 60 frames a second: CPU per presented
# frame, by thread, at LP_NUM_THREADS 2 and 8; beside an earlier build if given.
programs=("after=$build/plimsett")
if [ -n "${BENCH_XVFB_BEFORE:-}" ]; then
    programs=("before=$BENCH_XVFB_BEFORE" "${programs[@]}")
fi
echo "== xvfb_bench.py ${programs[*]}" >&2
(cd "$build/data" && "$root/tests/x11/with-x-server.sh" xvfb /usr/bin/python3 \
    "$root/bench/xvfb_bench.py" "$build/bench/libbench_swap_log.so" "$results/xvfb.json" \
    "${programs[@]}")
# The Windows headless runner under Wine beside this build's, when there is one.
windows=${BENCH_WINDOWS_BUILD:-$root/build-windows-release}
if [ -f "$windows/plimsett-headless.exe" ]; then
    echo "== windows_frame_bench.py $windows" >&2
    LP_NUM_THREADS=2 "$root/tests/x11/with-x-server.sh" xvfb \
        "$root/tests/windows/with-wine-prefix.sh" /usr/bin/python3 \
        "$root/bench/windows_frame_bench.py" "$build/plimsett-headless" \
        "$windows/plimsett-headless.exe" /usr/lib/wine/wine64 --runs "$repetitions" \
        --json "$results/windows-frame.json" >&2
fi

echo
echo "Machine: $cores cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Mesa: $(dpkg-query -W -f '${Version}' libgl1-mesa-dri 2>/dev/null || echo unknown)," \
    "load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Medians of $repetitions repetitions."
echo
python3 "$root/scripts/bench_summary.py" "$results"
