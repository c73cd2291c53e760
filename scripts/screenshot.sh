#!/usr/bin/env bash
# Regenerates docs/screenshot.png, the README's picture: the game played by
# docs/screenshot.script on the headless runner (offscreen OpenGL, no display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The build scripts/test.sh makes, configured the same way.
build="$root/build-test"

"$root/scripts/install-deps.sh" test
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMSETT_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target plimsett-headless plimsett-data

# The game reads its files from the working folder; a folder of its own keeps
# the picture out of the data folder that gets installed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build/data/"* "$work/"
(cd "$work" && "$build/plimsett-headless" "$root/docs/screenshot.script" >/dev/null)
mv "$work/screenshot.png" "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
