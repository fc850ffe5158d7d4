#!/usr/bin/env bash
# The AT-SPI test: a display of its own (Xvfb), a D-Bus session with the
# accessibility bus, a11y_screens on it, and atspi_names.py reading it.
#     atspi_names.sh A11Y_SCREENS
set -euo pipefail
screens=$1
here=$(dirname "$0")
if [ -z "${ZORVEX_IN_SESSION:-}" ]; then
    export ZORVEX_IN_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d /tmp/zorvex-atspi-XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
export XDG_CONFIG_HOME="$work/config" HOME="$work"
# The accessibility bus is started (by asking for it) before the program,
# which looks for it once, at start.
/usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount'
"$screens" >"$work/out" 2>"$work/err" &
pids+=($!)
for _ in $(seq 200); do grep -q ready "$work/out" 2>/dev/null && break; sleep 0.05; done
status=0
/usr/bin/python3 "$here/atspi_names.py" || status=$?
[ $status -eq 0 ] || cat "$work/err" >&2
exit $status
