#!/bin/sh
# Runs a command under a private Xvfb server of its own: the server picks a
# free display number itself (-displayfd, so parallel runs never collide), the
# command runs with DISPLAY set once the server answers, and the server is
# stopped on every path. The command's exit status is the script's.
set -u

dir=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX") || exit 1
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!

# Up to a minute for the server to tell its number and answer.
tries=0
until [ -s "$dir/display" ] && grep -q . "$dir/display" &&
    DISPLAY=":$(head -n1 "$dir/display")" xdotool getdisplaygeometry >/dev/null 2>&1; do
    if ! kill -0 "$server" 2>/dev/null; then
        echo "with-xvfb: Xvfb did not start:" >&2
        cat "$dir/log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -ge 600 ]; then
        echo "with-xvfb: Xvfb did not answer within a minute" >&2
        exit 1
    fi
    sleep 0.1
done

DISPLAY=":$(head -n1 "$dir/display")"
export DISPLAY
"$@"
