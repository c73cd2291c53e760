#!/usr/bin/env bash
# Builds Plimsett with every test and runs them all (installing what they need;
# the tests that need an X server start their own). Then the Windows build and
# its tests under Wine, and a second build with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer, with a bounded fuzz run beside it, and the tests
# again on that build (the real-window ones too, but not the install ones),
# failing on any report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# Tests run two to a core: the desktop scenarios spend much of their time on
# the clock (a box read for a second, a key held), and a game takes what CPU
# the others leave it. On 2 cores the first pass took 446 s one to a core,
# 296 s two to a core, and about as long three to a core.
test_jobs=$((jobs * 2))

"$root/scripts/install-deps.sh" test

build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMSETT_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$test_jobs"

# ---- Windows --------------------------------------------------------------------
# The game cross-built with mingw-w64 and its tests run under Wine, in a prefix
# made for this run and removed after, on an Xvfb of their own (the headless
# runner's WGL context needs a display). Its textures and clips come from the
# asset tool just built, and its headless runner's logs are compared with the
# one just built. One test to a core here: two to a core, a fullscreen game
# under Wine now and then left its display in 800 x 600.
windows="$root/build-windows"
cmake -S "$root" -B "$windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMSETT_WERROR=ON \
    -DPLIMSETT_HOST_ASSET_TOOL="$build/tools/plimsett-assets" \
    -DPLIMSETT_LINUX_HEADLESS="$build/plimsett-headless" >/dev/null
cmake --build "$windows" -j"$jobs"
"$root/tests/x11/with-x-server.sh" xvfb "$root/tests/windows/with-wine-prefix.sh" \
    ctest --test-dir "$windows" --output-on-failure -j"$jobs"

# ---- Fuzzing, beside the sanitized build --------------------------------------
# A bounded run (about a minute) of the BMP reader and the clip decoding under
# libFuzzer, ASan and UBSan, from seeds the fixture builders write; any finding
# fails. Longer runs: scripts/fuzz.sh SECONDS (see docs/RELIABILITY.md). Each
# fuzzer is one process, so the run shares the machine with the sanitized
# build below rather than waiting its turn; it is over before any test starts.
mkdir -p "$root/build-fuzz"
fuzz_log="$root/build-fuzz/test-run.log"
"$root/scripts/fuzz.sh" 60 >"$fuzz_log" 2>&1 &
fuzzing=$!

# ---- Sanitizers -----------------------------------------------------------------
sanitized="$root/build-sanitize"
CC=clang CXX=clang++ cmake -S "$root" -B "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLIMSETT_WERROR=ON -DPLIMSETT_SANITIZE=ON -DPLIMSETT_BENCHMARKS=OFF >/dev/null
cmake --build "$sanitized" -j"$jobs" || { wait "$fuzzing" || true; exit 1; }
fuzzed=0
wait "$fuzzing" || fuzzed=$?
cat "$fuzz_log"
[ "$fuzzed" -eq 0 ] || { echo "fuzz: failed (status $fuzzed)" >&2; exit 1; }
# intercept_tls_get_addr=0: clang 14's runtime takes some dynamic TLS blocks of
# glibc 2.25 and later for older ones and reads a made-up range from them, and
# LeakSanitizer's tracer then faults at exit ("Tracer caught signal 11"; see
# docs/RELIABILITY.md). None of the game's memory lives only in dynamic TLS.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A sanitized binary has no place in an installed package: label install is left out.
ctest --test-dir "$sanitized" --output-on-failure -j"$test_jobs" -LE install
