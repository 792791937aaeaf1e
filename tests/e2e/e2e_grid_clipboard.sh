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
read -r WIN_X WIN_Y WIN_W _ < <("$XTOOL" geometry "$WID")
# The grid's top: in the zigzag style one of the cells (1, 0) and (2, 0) has the first colour.
TOP_1=$("$XTOOL" find-colour "$WID" $((2 + PITCH + 4)) BFD8BF) || fail "grid not found on screen"
TOP_2=$("$XTOOL" find-colour "$WID" $((2 + 2 * PITCH + 4)) BFD8BF) || fail "grid not found on screen"
GRID_X=2 GRID_Y=$((TOP_1 < TOP_2 ? TOP_1 : TOP_2))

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

if [[ "${E2E_WM:-}" == openbox ]]; then
  "$XTOOL" close "$WID"
  wait_app
  echo "e2e grid clipboard: passed (the drag runs without a window manager)"
  exit 0
fi

# Drag "š" (10, 7) from the grid onto the copy field, across other cells on the way out.
CELL_X=$((WIN_X + GRID_X + 10 * PITCH + 8)) CELL_Y=$((WIN_Y + GRID_Y + 7 * PITCH + 8))
PANEL_X=$((WIN_X + WIN_W - 311))
PREVIEW_TOP=$("$XTOOL" find-colour "$WID" "$((WIN_W - 150))" BFD8BF) || fail "preview not found"
FIELD_X=$((PANEL_X + 1 + 5 + 110)) FIELD_Y=$((WIN_Y + PREVIEW_TOP - 13))
ROOT=$(xwininfo -root | awk '/Window id:/ {print $4}')
xdotool mousemove "$CELL_X" "$CELL_Y" mousedown 1
sleep 0.2
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove "$((CELL_X + (FIELD_X - CELL_X) * step / 10))" "$((CELL_Y + (FIELD_Y - CELL_Y) * step / 10))"
  sleep 0.15
done
xdotool mousemove "$((FIELD_X + 1))" "$FIELD_Y"
sleep 0.5
"$XTOOL" screenshot "$ROOT" "$ARTEFACTS/cell-drag-in-progress.png"
xdotool mouseup 1
sleep 0.5

keys alt+z k                           # Znak > Kopírovat znaky do schránky
[[ "$(clipboard)" == "š" ]] || fail "after the drop the copy field holds '$(clipboard)'"
# The dragged cell is the selected one again, whatever cells the way out passed.
keys alt+z v alt+z k                   # Znak > Vybrat znak, then copy the field
[[ "$(clipboard)" == "šš" ]] || fail "after the drag the copy field holds '$(clipboard)'"

"$XTOOL" screenshot "$WID" "$ARTEFACTS/after-cell-drop.png"
"$XTOOL" close "$WID"
wait_app
echo "e2e grid clipboard and drag: passed"
