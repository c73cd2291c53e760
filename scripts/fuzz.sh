#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]: builds the fuzz targets with clang (libFuzzer,
# ASan, UBSan) in build-fuzz, writes their seed files, and fuzzes the BMP
# reader for half of SECONDS (default 60), the reader on real files for a
# sixth, the script reader (seeded with bench/recording.script) for a
# twelfth, and the clip decoding for the rest. The corpus grows in build-fuzz/corpus from run to run; a crash, leak,
# hang or sanitizer report stops the script with the input saved in
# build-fuzz/artifacts. For a long run: scripts/fuzz.sh 3600
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLIMSETT_WERROR=ON -DPLIMSETT_FUZZ=ON -DPLIMSETT_TESTS=OFF -DPLIMSETT_BENCHMARKS=OFF \
    >/dev/null
cmake --build "$build" -j"$(nproc)" --target dib_fuzzer dib_file_fuzzer wav_fuzzer script_fuzzer \
    make_fuzz_seeds

rm -rf "$build/seeds"
"$build/fuzz/make_fuzz_seeds" "$build/seeds/dib" "$build/seeds/wav"
mkdir -p "$build/seeds/script"
cp "$root/bench/recording.script" "$build/seeds/script/"
mkdir -p "$build/corpus/dib" "$build/corpus/dib_file" "$build/corpus/wav" "$build/corpus/script" \
    "$build/artifacts"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One target: new inputs go to the first folder, the seeds (of the target's
# kind of file) are only read. Any single allocation past MALLOC_MB is a finding.
fuzz() {
    local name=$1 seeds=$2 time=$3 mallocMb=$4
    echo "fuzz: $name for ${time}s"
    "$build/fuzz/${name}_fuzzer" -max_total_time="$time" -rss_limit_mb=2048 \
        -malloc_limit_mb="$mallocMb" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
        "$build/corpus/$name" "$build/seeds/$seeds" 2>"$build/$name-fuzz.log" ||
        { tail -n 60 "$build/$name-fuzz.log"; exit 1; }
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+[[:space:]]+DONE)' \
        "$build/$name-fuzz.log" || true
}
# libFuzzer takes a time of 0 as no limit, so each target gets at least a second.
dibTime=$((seconds / 2 > 0 ? seconds / 2 : 1))
fileTime=$((seconds / 6 > 0 ? seconds / 6 : 1))
scriptTime=$((seconds / 12 > 0 ? seconds / 12 : 1))
wavTime=$((seconds - dibTime - fileTime - scriptTime > 0 ? seconds - dibTime - fileTime - scriptTime : 1))
# A picture at the reader's limits costs 48 MB decoded; a clip's conversion at most 256 MB.
fuzz dib dib "$dibTime" 64
fuzz dib_file dib "$fileTime" 64
fuzz wav wav "$wavTime" 300
# A script is read whole: at most a copy or two of its 16 MB.
fuzz script script "$scriptTime" 128
