#!/usr/bin/env bash
# Fails, naming the DLL, when a Windows program or DLL imports any DLL that does
# not come with every 64-bit Windows: a static build needs nothing beside it
# (XInput is loaded at run time, not imported).
#   scripts/check-windows-imports.sh FILE...
set -euo pipefail
system_dlls=(advapi32 gdi32 glu32 kernel32 msvcrt opengl32 shell32 user32 winmm)
status=0
for file in "$@"; do
    imports=$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\tDLL Name: //p')
    while read -r dll; do
        [ -n "$dll" ] || continue
        if ! printf '%s.dll\n' "${system_dlls[@]}" | grep -qixF "$dll"; then
            echo "$(basename "$file") imports $dll, which Windows does not ship" >&2
            status=1
        fi
    done <<<"$imports"
done
exit "$status"
