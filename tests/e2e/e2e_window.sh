#!/usr/bin/env bash
# The real window: keyboard and mouse selection, adding and copying through the menus,
# the clipboard as another program reads it, and both ways of closing.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/cwd"

start_app "$WORK/cwd"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/window.png"

# The focus starts on the grid size field; nine Tabs reach the grid.
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab
keys Right Right Down                  # code 50, "2"
keys alt+z v                           # Znak > Vybrat znak
grid_origin
click_cell 6 0 17                      # "&"
keys alt+z v
click_cell 8 10 17                     # "Č"
keys alt+z v
xdotool mousemove --window "$WID" $((GRID_X + 17 + 8)) $((GRID_Y + 2 * 17 + 8)) click --repeat 2 --delay 80 1
sleep 0.3                              # a double click on "A" selects it and adds it once
keys alt+z k                           # Znak > Kopírovat znaky do schránky
[[ "$(clipboard)" == "2&ČA" ]] || fail "clipboard holds '$(clipboard)'"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/window-selected.png"

keys alt+s k                           # Soubor > Konec
wait_app
[[ -f "$WORK/cwd/lumor.ini" ]] || fail "closing did not write lumor.ini"

# The window's close request takes the same path.
rm "$WORK/cwd/lumor.ini"
start_app "$WORK/cwd"
"$XTOOL" close "$WID"
wait_app
[[ -f "$WORK/cwd/lumor.ini" ]] || fail "the close request did not write lumor.ini"
echo "e2e window: passed"
