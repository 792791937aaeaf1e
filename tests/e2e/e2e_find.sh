#!/usr/bin/env bash
# Finding a character by keys in the real window: Ctrl+F, words or codes typed into the field, Enter
# and F3 to the matches, Escape back to the grid, a character typed on the grid; each found
# character added to the copy field and read back from the clipboard as another program reads it.
source "$(dirname "$0")/lib.sh"
# A Czech keyboard, as the window's users have: ů, ž, č and ř are keys of their own, so xdotool types
# them without remapping a key for each (a remapping the program may see too late).
czech_keyboard() { setxkbmap -layout cz || fail "no Czech keyboard layout"; }
start_x
czech_keyboard
mkdir "$WORK/cwd"

start_app "$WORK/cwd"
"$XTOOL" screenshot "$WID" "$WORK/closed.png"
keys ctrl+f
xdotool type --delay 80 "kroužek"
sleep 0.3
"$XTOOL" screenshot "$WID" "$ARTEFACTS/find-open.png"
keys Return F3                         # Ů, then ů
keys Escape
keys alt+z v                           # Znak > Vybrat znak: the previewed ů
keys ctrl+f
xdotool type --delay 80 "U+016F"
keys Return Escape alt+z v
keys ctrl+f
xdotool type --delay 80 "xyz"
sleep 0.3
"$XTOOL" screenshot "$WID" "$ARTEFACTS/find-nothing.png"
keys Escape
keys rcaron                            # ř, typed on the grid, which has the focus again
keys alt+z v
keys alt+z k                           # Znak > Kopírovat znaky do schránky
[[ "$(clipboard)" == "ůůř" ]] || fail "clipboard holds '$(clipboard)'"
# Closed, the bar leaves the window as it was.
"$XTOOL" screenshot "$WID" "$WORK/closed-again.png"
"$XTOOL" close "$WID"
wait_app

# What a screen reader hears: the field and its result on a real accessibility bus.
BUS_PID=""
LAUNCHER_PID=""
stop_buses() {
  [[ -n "$LAUNCHER_PID" ]] && kill "$LAUNCHER_PID" 2>/dev/null || true
  [[ -n "$BUS_PID" ]] && kill "$BUS_PID" 2>/dev/null || true
  LAUNCHER_PID=""
  BUS_PID=""
}
trap 'stop_buses; cleanup' EXIT
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r BUS_PID; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$WORK/launcher.log" &
LAUNCHER_PID=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset NO_AT_BRIDGE
start_app "$WORK/cwd"
/usr/bin/python3 "$(dirname "$0")/atspi_find.py" "$APP_PID" || fail "the search field on the accessibility bus"
"$XTOOL" close "$WID"
wait_app
stop_buses
unset DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# At scale 2 the bar lies over the sample line as well.
stop_x
E2E_SCREEN=1600x1200x24 start_x
czech_keyboard
export QT_SCALE_FACTOR=2
start_app "$WORK/cwd"
keys ctrl+f
xdotool type --delay 80 "háček"
keys Return
sleep 0.3
"$XTOOL" screenshot "$WID" "$ARTEFACTS/find-open-scale2.png"
keys Escape alt+z v alt+z k
[[ "$(clipboard)" == *"Š" ]] || fail "at scale 2 the clipboard holds '$(clipboard)'"
"$XTOOL" close "$WID"
wait_app
echo "e2e find: passed"
