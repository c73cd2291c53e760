#!/bin/sh
# icon_resource_test.sh EXE ICON_DIR: the executable carries the game's icon as
# its first icon resource, at every size of the icon theme, the largest the very
# PNG the asset tool wrote.
set -eu
exe=$1
icons=$2
dir=$(mktemp -d "${TMPDIR:-/tmp}/plimsett-icon.XXXXXX")
trap 'rm -rf "$dir"' EXIT

wrestool -x --type=group_icon --name=1 "$exe" >"$dir/group.ico"
sizes=$(icotool -l "$dir/group.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' |
    tr '\n' ' ')
if [ "$sizes" != "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ]; then
    echo "FAIL: the icon's sizes are: $sizes" >&2
    exit 1
fi
icotool -x --width=256 -o "$dir/256.png" "$dir/group.ico"
if ! cmp -s "$dir/256.png" "$icons/256x256/apps/plimsett.png"; then
    echo "FAIL: the 256 x 256 picture is not the asset tool's" >&2
    exit 1
fi
echo PASS
