#!/usr/bin/env bash
# What a screen reader sees: the real window on a real accessibility bus, read through AT-SPI
# by tests/e2e/atspi_grid.py while xdotool clicks and types as a user would.
source "$(dirname "$0")/lib.sh"
BUS_PID=""
LAUNCHER_PID=""
stop_buses() {
  [[ -n "$LAUNCHER_PID" ]] && kill "$LAUNCHER_PID" 2>/dev/null || true
  [[ -n "$BUS_PID" ]] && kill "$BUS_PID" 2>/dev/null || true
}
trap 'stop_buses; cleanup' EXIT

start_x
# A session bus of our own, and the accessibility bus on it, as a desktop session has them.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r BUS_PID; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$WORK/launcher.log" &
LAUNCHER_PID=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset NO_AT_BRIDGE

mkdir "$WORK/cwd"
start_app "$WORK/cwd"
# Debian's own Python, which has the gi bindings, whatever python3 comes first on PATH.
/usr/bin/python3 "$(dirname "$0")/atspi_grid.py" "$APP_PID" "$ARTEFACTS" || fail "the accessibility tree"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/after-atspi.png"
"$XTOOL" close "$WID"
wait_app
echo "e2e accessibility: passed"
