#!/bin/sh
# Runs a command (ctest over a Windows build) with a Wine prefix of its own,
# made once in a scratch folder and removed after, on every path; the
# command's exit status is the script's.
#   with-wine-prefix.sh CMD...
# The prefix's server is started first and kept running (wineserver -p), so
# each test program starts warm. Wine's own noise is off: its debug channels,
# the audio drivers (there is no sound device), the .NET and HTML runtimes it
# would offer to install, and the crash dialog that would wait for ever.
set -u

wine=/usr/lib/wine/wine64
dir=$(mktemp -d "${TMPDIR:-/tmp}/plimsett-wine.XXXXXX") || exit 1
export WINEPREFIX="$dir/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winealsa.drv,winepulse.drv,wineoss.drv=d;mscoree,mshtml="

cleanup() {
    exec 9>&-  # the desktop's holder reads its end and ends
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Made on the display the command will have (none, or a test X server): the
# prefix's desktop process starts now and keeps it for every window after.
if ! mkdir "$WINEPREFIX" || ! wineserver -p ||
    ! "$wine" wineboot -i >"$dir/wineboot.log" 2>&1 ||
    ! "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >>"$dir/wineboot.log" 2>&1; then
    echo "with-wine-prefix.sh: no Wine prefix could be made:" >&2
    cat "$dir/wineboot.log" >&2
    exit 1
fi

# Wine's desktop process ends a second after the last program that uses it,
# and starting it again waits seconds (up to twenty on a busy machine) for a
# COM service: a console program that waits on a pipe holds it for the run.
mkfifo "$dir/hold" || exit 1
"$wine" cmd.exe /c "set /p held=" <"$dir/hold" >/dev/null 2>&1 &
exec 9>"$dir/hold"

"$@"
