#!/usr/bin/env bash
# Builds the Windows release from Linux: dist/plimsett-VERSION-windows-x64.zip
# (the two programs, their data folder, LICENSE and README.txt) and
# dist/plimsett-VERSION-setup.exe (the NSIS installer, packaging/windows/).
#   scripts/package-windows.sh [--build DIR] [--dist DIR] [--no-build]
# The build folder (build-windows-release by default) is a static Release
# cross build with cmake/mingw-w64.cmake; its textures and clips come from the
# asset tool built for this machine (PLIMSETT_HOST_ASSET_TOOL names one already
# built). --no-build packages the build folder as it is. Fails when either
# program imports a DLL that Windows itself does not ship.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-windows-release"
dist="$root/dist"
rebuild=1
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --dist) dist=$2; shift 2 ;;
        --no-build) rebuild=; shift ;;
        *) echo "usage: $0 [--build DIR] [--dist DIR] [--no-build]" >&2; exit 2 ;;
    esac
done
umask 022
mingw=x86_64-w64-mingw32

if [ -n "$rebuild" ]; then
    "$root/scripts/install-deps.sh" windows
    host_tool=()
    if [ -n "${PLIMSETT_HOST_ASSET_TOOL:-}" ]; then
        host_tool=(-DPLIMSETT_HOST_ASSET_TOOL="$PLIMSETT_HOST_ASSET_TOOL")
    fi
    cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DPLIMSETT_WERROR=ON -DPLIMSETT_TESTS=OFF \
        -DPLIMSETT_BENCHMARKS=OFF "${host_tool[@]}" >/dev/null
    # Everything: the two programs and their data folder.
    cmake --build "$build" -j"${PLIMSETT_JOBS:-$(nproc)}" >/dev/null
fi
version=$(grep -m1 -oP '^project\(Plimsett VERSION \K[0-9.]+' "$root/CMakeLists.txt")

work=$(mktemp -d "${TMPDIR:-/tmp}/plimsett-package-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage="$work/plimsett-$version"
mkdir -p "$stage"
for program in plimsett plimsett-headless; do
    "$mingw-strip" --strip-unneeded -o "$stage/$program.exe" "$build/$program.exe"
done
cp -R "$build/data" "$stage/data"
cp "$root/LICENSE" "$stage/LICENSE"
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$root/packaging/windows/README.txt" \
    >"$stage/README.txt"

# ---- Imports -------------------------------------------------------------------
"$root/scripts/check-windows-imports.sh" "$stage"/*.exe

# ---- The zip and the installer ----------------------------------------------------
mkdir -p "$dist"
zip_file="$dist/plimsett-$version-windows-x64.zip"
setup="$dist/plimsett-$version-setup.exe"
rm -f "$zip_file" "$setup"
find "$stage" -exec touch -r "$root/CMakeLists.txt" {} +
(cd "$work" && find "plimsett-$version" | sort | zip -q -X -9 "$zip_file" -@)
size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DSIZE_KB="$size_kb" \
    -DICON="$build/platform/win32/plimsett.ico" -DOUTFILE="$setup" \
    "$root/packaging/windows/plimsett.nsi" >&2
echo "$zip_file"
echo "$setup"
