#!/bin/sh
# ./run.sh with no display ends at once with a plain word instead of Qt's abort.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -ne 0 ] && printf '%s' "$out" | grep -q 'needs a graphical display' && printf '%s' "$out" | grep -q '\./test\.sh'
