#!/usr/bin/env bash
# Builds the Debian package dist/plimsett_VERSION_ARCH.deb and checks it the way
# Debian does: lintian with no error or warning, the AppStream metadata, the menu
# entry and both manual pages. No display is needed.
#   scripts/package.sh [--build DIR] [--dist DIR]
# The build folder (build-package by default) is configured for /usr with the
# game in /usr/games and its data in /usr/share/games/plimsett, with Debian's
# build flags; dependencies come from dpkg-shlibdeps.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-package"
dist="$root/dist"
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --dist) dist=$2; shift 2 ;;
        *) echo "usage: $0 [--build DIR] [--dist DIR]" >&2; exit 2 ;;
    esac
done
umask 022

"$root/scripts/install-deps.sh" package

# ---- Build and stage ----------------------------------------------------------
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS ${CPPFLAGS:-}"  # CMake reads no CPPFLAGS of its own
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLIMSETT_WERROR=ON \
    -DPLIMSETT_TESTS=OFF -DPLIMSETT_BENCHMARKS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DPLIMSETT_INSTALL_DATADIR=share/games/plimsett >/dev/null
cmake --build "$build" -j"${PLIMSETT_JOBS:-$(nproc)}" >/dev/null

version=$(grep -m1 -oP '^project\(Plimsett VERSION \K[0-9.]+' "$root/CMakeLists.txt")
changelog_version=$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Version)
if [ "$version" != "$changelog_version" ]; then
    echo "package: the version is $version but packaging/changelog's latest is $changelog_version" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)

work=$(mktemp -d "${TMPDIR:-/tmp}/plimsett-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Staged where dpkg-shlibdeps expects a binary package's files.
stage="$work/src/debian/plimsett"
DESTDIR="$stage" cmake --install "$build" >/dev/null
# Debian strips its binaries (the debugging symbols would go in a -dbgsym package).
for binary in "$stage"/usr/games/*; do
    strip --remove-section=.comment --remove-section=.note --strip-unneeded "$binary"
done
doc="$stage/usr/share/doc/plimsett"
install -d "$doc"
install -m 644 "$root/packaging/copyright" "$doc/copyright"
gzip -9n -c "$root/packaging/changelog" >"$doc/changelog.gz"
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$stage"/usr/games/*

# ---- Control files -------------------------------------------------------------
# dpkg-shlibdeps reads a source package's control file (a minimal one will do)
# and knows the package's root by its DEBIAN folder.
mkdir -p "$stage/DEBIAN"
printf 'Source: plimsett\n\nPackage: plimsett\nArchitecture: any\n' >"$work/src/debian/control"
depends=$(cd "$work/src" && dpkg-shlibdeps -O debian/plimsett/usr/games/* |
    sed -n 's/^shlibs:Depends=//p')
(cd "$stage" && find usr -type f -printf '%P\0' | sort -z | sed -z 's|^|usr/|' | xargs -0 md5sum) \
    >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/md5sums"
installed_size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
# zenity is recommended: on a Wayland desktop without X11 it is the only way
# SDL has to show the game's questions and errors.
cat >"$stage/DEBIAN/control" <<CONTROL
Package: plimsett
Version: $version
Architecture: $arch
Maintainer: $(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$root/packaging/changelog" | head -n1)
Installed-Size: $installed_size
Depends: $depends
Recommends: zenity
Section: games
Priority: optional
Description: rally a ball down a rolling tunnel against the computer
 Plimsett is a small three-dimensional paddle-and-ball game for one player.
 A ball rallies down a rolling, textured, fogged tunnel between your paddle,
 near the camera, and the computer's at the far end. Your paddle has
 inertia; where on it and how fast you meet the ball sets the angle of the
 return. The game keeps no score.
 .
 The package also holds plimsett-headless, the same game driven by a script
 with no display, which logs every call it makes of the desktop and can save
 its frames as pictures.
CONTROL
chmod 644 "$stage/DEBIAN/control"

mkdir -p "$dist"
deb="$dist/plimsett_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null

# ---- Checks --------------------------------------------------------------------
# Every tag is shown, information ones too; only errors and warnings fail. lintian
# leaves a database file of its own in TMPDIR, so it gets the work folder.
mkdir "$work/lintian"
report=$(TMPDIR="$work/lintian" lintian --fail-on error,warning --info --tag-display-limit 0 \
    "$deb" 2>&1) || failed=1
grep -v '^running with root privileges is not recommended!$' <<<"$report" >&2 || true
if [ -n "${failed:-}" ]; then
    echo "package: lintian reports errors or warnings" >&2
    exit 1
fi
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml >/dev/null || {
    appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml >&2
    exit 1
}
desktop-file-validate "$stage/usr/share/applications/plimsett.desktop"
for page in "$stage"/usr/share/man/man6/*.6.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "package: $(basename "$page"): $warnings" >&2
        exit 1
    fi
done
echo "$deb"
