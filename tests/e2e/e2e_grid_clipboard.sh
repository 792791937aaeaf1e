#!/usr/bin/env bash
# The grid's current character reaching other programs as a user hands it over: Ctrl+C on the grid
# puts it on the X clipboard, the cell chosen by a click, by typing and by arrows; and a cell dragged
# with the mouse out of the grid onto the copy field joins the field.
# The drag only without a window manager: Qt's X11 drag does not find its target through a
# manager's frames when xdotool moves the pointer.
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_HOME="$WORK/config"
start_x
# A Czech keyboard, on which ř is a key of its own.
setxkbmap -layout cz || fail "no Czech keyboard layout"
mkdir "$WORK/cwd"

PITCH=17
start_app "$WORK/cwd"
copy_field
grid_top "$PITCH" 4

# copied KEYS…: presses the keys, then Ctrl+C, and tells what the clipboard holds.
copied() {
  [[ $# -gt 0 ]] && keys "$@"
  keys ctrl+c
  clipboard
}
click_cell 0 1 "$PITCH"                # "0", and the grid has the focus
[[ "$(copied)" == "0" ]] || fail "Ctrl+C after a click copied '$(clipboard)'"
[[ "$(copied rcaron)" == "ř" ]] || fail "Ctrl+C after typing ř copied '$(clipboard)'"
[[ "$(copied Right)" == "ů" ]] || fail "Ctrl+C after the right arrow copied '$(clipboard)'"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/after-copy.png"

drag_needs_no_window_manager "e2e grid clipboard"

# Drag "š" (10, 7) from the grid onto the copy field, across other cells on the way out.
CELL_X=$((WIN_X + GRID_X + 10 * PITCH + 8)) CELL_Y=$((WIN_Y + GRID_Y + 7 * PITCH + 8))
drag "$CELL_X" "$CELL_Y" "$FIELD_X" "$FIELD_Y" 10 cell-drag-in-progress

keys alt+z k                           # Znak > Kopírovat znaky do schránky
[[ "$(clipboard)" == "š" ]] || fail "after the drop the copy field holds '$(clipboard)'"
# The dragged cell is the selected one again, whatever cells the way out passed.
keys alt+z v alt+z k                   # Znak > Vybrat znak, then copy the field
[[ "$(clipboard)" == "šš" ]] || fail "after the drag the copy field holds '$(clipboard)'"

"$XTOOL" screenshot "$WID" "$ARTEFACTS/after-cell-drop.png"
close_app
echo "e2e grid clipboard and drag: passed"
