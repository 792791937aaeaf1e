#!/usr/bin/env bash
# The real window: keyboard and mouse selection, adding and copying through the menus,
# the clipboard as another program reads it, and both ways of closing.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/cwd"

start_app "$WORK/cwd"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/window.png"
# It fits on this screen at its designed place.
[[ "$(frame_geometry "$WID")" == "259 117 "* ]] || fail "the frame opens at $(frame_geometry "$WID")"

# The focus starts on the grid size field; nine Tabs reach the grid.
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab
keys Right Right Down                  # code 50, "2"
keys alt+z v                           # Znak > Vybrat znak
grid_origin
click_cell 6 0 17                      # "&"
keys alt+z v
click_cell 8 10 17                     # "Č"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/window-shortcut.png"
keys alt+z v
xdotool mousemove --window "$WID" $((GRID_X + 17 + 8)) $((GRID_Y + 2 * 17 + 8)) click --repeat 2 --delay 80 1
sleep 0.3                              # a double click on "A" selects it and adds it once
keys alt+z k                           # Znak > Kopírovat znaky do schránky
[[ "$(clipboard)" == "2&ČA" ]] || fail "clipboard holds '$(clipboard)'"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/window-selected.png"

quit_by_menu "$WORK/cwd"               # Soubor > Konec

# The window's close request takes the same path.
rm "$WORK/cwd/lumor.ini"
start_app "$WORK/cwd"
close_app
[[ -f "$WORK/cwd/lumor.ini" ]] || fail "the close request did not write lumor.ini"

# At scale 2 on a 1600 x 1200 screen the window would reach past the right edge at its designed place
# (518, 234 in pixels): it moves left just enough to lie wholly on the screen.
restart_x_at_scale2
rm "$WORK/cwd/lumor.ini"
start_app "$WORK/cwd"
read -r x y width height <<<"$(frame_geometry "$WID")"
(( x >= 0 && y >= 0 && x + width <= 1600 && y + height <= 1200 )) || fail "the frame lies at $x,$y, $width x $height"
(( x + width >= 1598 && y == 234 )) || fail "the frame moved further than needed, to $x,$y"
grid_origin                            # row 2: the current cell (0, 0) has the caption colour, row 1 starts grey
click_cell 7 8 34                      # "Ç": its shortcut "Ctrl+Alt+0199" is the longest value
"$XTOOL" screenshot "$WID" "$ARTEFACTS/window-scale2.png"
close_app
echo "e2e window: passed"
