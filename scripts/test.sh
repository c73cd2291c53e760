#!/usr/bin/env bash
# Builds Plimsett with every test and runs them all (installing what they need;
# the tests that need an X server start their own). Then a bounded fuzz run, and
# a second build with clang's AddressSanitizer and UndefinedBehaviorSanitizer
# that runs the unit and headless tests again, failing on any report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh" test

build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMSETT_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

# ---- Fuzzing --------------------------------------------------------------------
# A bounded run (about a minute) of the BMP reader and the clip decoding under
# libFuzzer, ASan and UBSan, from seeds the fixture builders write; any finding
# fails. Longer runs: scripts/fuzz.sh SECONDS (see docs/RELIABILITY.md).
"$root/scripts/fuzz.sh" 60

# ---- Sanitizers -----------------------------------------------------------------
sanitized="$root/build-sanitize"
CC=clang CXX=clang++ cmake -S "$root" -B "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLIMSETT_WERROR=ON -DPLIMSETT_SANITIZE=ON -DPLIMSETT_BENCHMARKS=OFF >/dev/null
cmake --build "$sanitized" -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The real-window tests exercise SDL and the X server, not our memory use.
ctest --test-dir "$sanitized" --output-on-failure -j"$jobs" -LE x11
