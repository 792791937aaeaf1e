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
close_app

# What a screen reader hears: the field and its result on a real accessibility bus.
start_accessibility_bus
start_app "$WORK/cwd"
/usr/bin/python3 "$(dirname "$0")/atspi_find.py" "$APP_PID" || fail "the search field on the accessibility bus"
close_app
stop_accessibility_bus

# At scale 2 the bar lies over the sample line as well.
restart_x_at_scale2
czech_keyboard
start_app "$WORK/cwd"
keys ctrl+f
xdotool type --delay 80 "háček"
keys Return
sleep 0.3
"$XTOOL" screenshot "$WID" "$ARTEFACTS/find-open-scale2.png"
keys Escape alt+z v alt+z k
[[ "$(clipboard)" == *"Š" ]] || fail "at scale 2 the clipboard holds '$(clipboard)'"
close_app
echo "e2e find: passed"
