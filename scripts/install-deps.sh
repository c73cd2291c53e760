#!/usr/bin/env bash
# Installs the Debian packages Plimsett needs, only those that are missing.
# Usage: scripts/install-deps.sh play|package|windows|test
set -euo pipefail

play_packages=(
    build-essential cmake pkg-config
    libsdl2-dev libegl-dev libgl-dev libglu1-mesa-dev libegl-mesa0 libgl1-mesa-dri
    libpng-dev libfreetype-dev libasound2-dev fonts-dejavu-core
    libx11-dev libxrandr-dev libwayland-dev
)
# What building and checking the Debian package needs besides.
package_packages=(
    "${play_packages[@]}"
    dpkg-dev lintian appstream desktop-file-utils man-db
)
# Cross-building for Windows and running its tests under Wine: mingw-w64's
# compilers, GoogleTest's sources to build with them, Wine, and the installer
# and zip tools the Windows release is made with, and icotool, which packs the
# icon's pictures into the .ico the executable carries.
windows_packages=(
    build-essential cmake pkg-config
    g++-mingw-w64-x86-64 googletest wine64 wine nsis zip icoutils
)
test_packages=(
    "${package_packages[@]}"
    "${windows_packages[@]}"
    libgtest-dev libbenchmark-dev
    xvfb xfonts-base xdotool x11-apps x11-xserver-utils python3 python3-xlib desktop-file-utils
    xserver-xorg-core xserver-xorg-video-dummy
    clang libclang-rt-14-dev valgrind
    openbox i3 sway weston grim zenity x11-utils libxkbcommon-dev xwayland
)

case "${1:-}" in
    play) wanted=("${play_packages[@]}") ;;
    package) wanted=("${package_packages[@]}") ;;
    windows) wanted=("${windows_packages[@]}") ;;
    test) wanted=("${test_packages[@]}") ;;
    *) echo "usage: $0 play|package|windows|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

# Another apt, or unattended upgrades at boot, may hold the package manager's
# locks: wait up to 10 minutes for them rather than fail at once. apt waits
# for dpkg's lock itself (DPkg::Lock::Timeout) but not for the package lists'
# one, so a run refused a lock is tried again until the time is up. The
# messages are read in the C locale; sudo may drop the environment, so env
# sets it after sudo.
lock_wait=600
output=$(mktemp)
trap 'rm -f "$output"' EXIT
apt_get() {
    local deadline=$((SECONDS + lock_wait)) told=
    while true; do
        if "${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>&1 | tee "$output"; then
            return 0
        fi
        if ! grep -q '^E: Could not get lock' "$output" || [ "$SECONDS" -ge "$deadline" ]; then
            return 1
        fi
        if [ -z "$told" ]; then
            echo "Waiting for another package manager to finish (up to $((lock_wait / 60)) minutes)"
            told=1
        fi
        sleep 5
    done
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
