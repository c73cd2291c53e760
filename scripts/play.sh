#!/usr/bin/env bash
# Builds Plimsett (installing what it needs) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "plimsett: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session." >&2
    exit 1
fi

"$root/scripts/install-deps.sh" play
cmake -S "$root" -B "$root/build-play" -DCMAKE_BUILD_TYPE=Release -DPLIMSETT_TESTS=OFF \
    -DPLIMSETT_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-play" -j"$(nproc)"
# Started from anywhere, the game finds its data folder beside itself (build-play/data).
exec "$root/build-play/plimsett"
