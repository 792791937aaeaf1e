#!/usr/bin/env bash
# A cell's tooltip under the mouse, with the grid in a font that lacks most letters, and a drag of
# the previewed character from the preview onto the copy field, as the mouse does them.
# The drag only without a window manager: Qt's X11 drag does not find its target through a
# manager's frames when xdotool moves the pointer.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/cwd"
# D050000L (the URW dingbats) has no accented letters; the font system draws them from another family.
printf '[Hlavni]\r\nFont = D050000L\r\n' > "$WORK/cwd/lumor.ini"
ROOT=$(xwininfo -root | awk '/Window id:/ {print $4}')

start_app "$WORK/cwd"
read -r WIN_X WIN_Y WIN_W _ < <("$XTOOL" geometry "$WID")
# The grid's top: in the zigzag style one of the cells (1, 0) and (2, 0) has the first colour.
TOP_1=$("$XTOOL" find-colour "$WID" 21 BFD8BF) || fail "grid not found on screen"
TOP_2=$("$XTOOL" find-colour "$WID" 38 BFD8BF) || fail "grid not found on screen"
GRID_X=2 GRID_Y=$((TOP_1 < TOP_2 ? TOP_1 : TOP_2))
"$XTOOL" screenshot "$WID" "$ARTEFACTS/grid-in-dingbats.png"

# Hovering over "Č" (8, 10) shows its tooltip next to the pointer.
PITCH=17
CELL_X=$((WIN_X + GRID_X + 8 * PITCH + 8)) CELL_Y=$((WIN_Y + GRID_Y + 10 * PITCH + 8))
"$XTOOL" screenshot "$ROOT" "$WORK/before-tooltip.png"
xdotool mousemove "$CELL_X" "$CELL_Y"
sleep 0.3
xdotool mousemove "$((CELL_X + 1))" "$CELL_Y"
sleep 1.5
"$XTOOL" screenshot "$ROOT" "$ARTEFACTS/tooltip.png"
# The tooltip is a window of its own: something new below the pointer, outside the main window.
TIP_Y=$("$XTOOL" find-colour "$ROOT" "$((CELL_X + 30))" FFFFDC) || fail "no tooltip below the pointer"
(( TIP_Y > CELL_Y )) || fail "tooltip at $TIP_Y, above the pointer at $CELL_Y"

if [[ "${E2E_WM:-}" == openbox ]]; then
  "$XTOOL" close "$WID"
  wait_app
  echo "e2e tooltip: passed (the drag runs without a window manager)"
  exit 0
fi

# Select "Č", then drag it from the preview onto the copy field.
xdotool mousemove "$CELL_X" "$CELL_Y" click 1
sleep 0.3
PANEL_X=$((WIN_X + WIN_W - 311))
PREVIEW_TOP=$("$XTOOL" find-colour "$WID" "$((WIN_W - 150))" BFD8BF) || fail "preview not found"
PREVIEW_Y=$((WIN_Y + PREVIEW_TOP + 30))
FIELD_X=$((PANEL_X + 1 + 5 + 110)) FIELD_Y=$((WIN_Y + PREVIEW_TOP - 13))
xdotool mousemove "$((PANEL_X + 150))" "$PREVIEW_Y" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove "$((PANEL_X + 150 - step * 4))" "$((PREVIEW_Y - (PREVIEW_Y - FIELD_Y) * step / 8))"
  sleep 0.15
done
xdotool mousemove "$FIELD_X" "$FIELD_Y"
sleep 0.5
"$XTOOL" screenshot "$ROOT" "$ARTEFACTS/drag-in-progress.png"
xdotool mouseup 1
sleep 0.5

keys alt+z k                           # Znak > Kopírovat znaky do schránky
[[ "$(clipboard)" == "Č" ]] || fail "after the drop the copy field holds '$(clipboard)'"

"$XTOOL" screenshot "$WID" "$ARTEFACTS/after-drop.png"
"$XTOOL" close "$WID"
wait_app
echo "e2e drag and tooltip: passed"
