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

start_app "$WORK/cwd"
copy_field
grid_top 17 2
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

drag_needs_no_window_manager "e2e tooltip"

# Select "Č", then drag it from the preview onto the copy field.
xdotool mousemove "$CELL_X" "$CELL_Y" click 1
sleep 0.3
drag "$((PANEL_X + 150))" "$((WIN_Y + PREVIEW_TOP + 30))" "$FIELD_X" "$FIELD_Y" 8 drag-in-progress

keys alt+z k                           # Znak > Kopírovat znaky do schránky
[[ "$(clipboard)" == "Č" ]] || fail "after the drop the copy field holds '$(clipboard)'"

"$XTOOL" screenshot "$WID" "$ARTEFACTS/after-drop.png"
close_app
echo "e2e drag and tooltip: passed"
