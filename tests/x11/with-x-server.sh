#!/bin/sh
# Runs a command under a private X server of its own, with DISPLAY set once the
# server answers; the server is stopped on every path and the command's exit
# status is the script's.
#   with-x-server.sh xvfb CMD...        Xvfb, one 1024 x 768 screen (its only mode)
#   with-x-server.sh xorg-dummy CMD...  Xorg with the dummy video driver, a
#       1024 x 768 desktop that can switch to 800 x 600 through RandR. Xorg
#       needs root here; where it cannot start, the script exits with 77
#       (the tests' skip status) and says why.
# Either server picks a free display number itself (-displayfd), so parallel
# runs never collide. The server's process id is in X_SERVER_PID, for a
# command that ends the server on purpose.
set -u

kind=${1:-}
shift || true
case "$kind" in
    xvfb | xorg-dummy) ;;
    *) echo "usage: $0 xvfb|xorg-dummy CMD..." >&2; exit 2 ;;
esac
skip=77

dir=$(mktemp -d "${TMPDIR:-/tmp}/with-x-server.XXXXXX") || exit 1
server=
# The server's process state (R, S, T, Z...), empty once it is gone.
server_state() {
    sed 's/.*) //' "/proc/$server/stat" 2>/dev/null | cut -c1
}
# A command may have stopped the server (SIGSTOP) and failed before resuming
# it: the server is resumed first, so that it can end, and killed if it has not
# ended ten seconds after being asked to. Left running, it would hold the test's
# output open, and its runner would wait for it to its own time limit.
cleanup() {
    if [ -n "$server" ]; then
        kill -CONT "$server" 2>/dev/null
        kill "$server" 2>/dev/null
        tries=0
        while [ -n "$(server_state)" ] && [ "$(server_state)" != Z ]; do
            tries=$((tries + 1))
            if [ "$tries" -ge 100 ]; then
                echo "with-x-server: the X server did not end within 10 s of SIGTERM; killed." \
                    "It was in state $(server_state), at $(cat "/proc/$server/wchan" 2>/dev/null);" \
                    "the end of its log:" >&2
                tail -n 15 "$dir/log" >&2 2>/dev/null
                kill -KILL "$server" 2>/dev/null
                break
            fi
            sleep 0.1
        done
        wait "$server" 2>/dev/null
        # A server killed on purpose leaves its socket file behind (and its
        # lock file, where it made one); removed unless a later server has
        # taken the number since.
        number=$(head -n1 "$dir/display" 2>/dev/null)
        socket=/tmp/.X11-unix/X$number
        if [ -n "$number" ] && [ -S "$socket" ] && ! python3 -c 'import socket, sys
socket.socket(socket.AF_UNIX).connect(sys.argv[1])' "$socket" 2>/dev/null; then
            rm -f "$socket"
        fi
        lock=/tmp/.X$number-lock
        if [ -n "$number" ] && [ -f "$lock" ] && [ "$(tr -d ' ' <"$lock")" = "$server" ]; then
            rm -f "$lock"
        fi
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

not_started() {
    if [ "$kind" = xorg-dummy ]; then
        echo "SKIP: Xorg with the dummy driver could not start ($1); the fullscreen" \
            "tests need it (packages xserver-xorg-core, xserver-xorg-video-dummy; run as root)." >&2
        tail -n 20 "$dir/log" >&2 2>/dev/null
        exit $skip
    fi
    echo "with-x-server: Xvfb $1:" >&2
    cat "$dir/log" >&2
    exit 1
}

if [ "$kind" = xvfb ]; then
    # -noreset: a desktop always has clients (its window manager, at least), so
    # its server never resets when the last one leaves; here a reset would cut
    # off whoever connects while it runs, such as a game that opens its next
    # connection just as its previous one closes.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
    server=$!
else
    command -v Xorg >/dev/null 2>&1 || not_started "no Xorg installed"
    [ "$(id -u)" -eq 0 ] || not_started "not root"
    mkdir "$dir/conf.d"
    cat >"$dir/xorg.conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
    Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1024x768" "800x600"
    EndSubSection
EndSection
CONF
    # Its own empty configuration folder, and no switching of the machine's consoles.
    Xorg -displayfd 3 -config "$dir/xorg.conf" -configdir "$dir/conf.d" -logfile "$dir/log" \
        -noreset -nolisten tcp -novtswitch -sharevts 3>"$dir/display" 2>"$dir/errors" &
    server=$!
fi

# Up to a minute for the server to tell its number and answer.
tries=0
until [ -s "$dir/display" ] && grep -q . "$dir/display" &&
    DISPLAY=":$(head -n1 "$dir/display")" xdotool getdisplaygeometry >/dev/null 2>&1; do
    if ! kill -0 "$server" 2>/dev/null; then
        server=
        [ -s "$dir/log" ] || cp "$dir/errors" "$dir/log" 2>/dev/null
        not_started "it exited"
    fi
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || not_started "it did not answer within a minute"
    sleep 0.1
done

DISPLAY=":$(head -n1 "$dir/display")"
X_SERVER_PID=$server
export DISPLAY X_SERVER_PID
"$@"
