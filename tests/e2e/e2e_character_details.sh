#!/usr/bin/env bash
# The companion window of the selected character on the real binary: opened from the menu by
# keyboard, it follows the grid's selection; a value copied from it and a "Kopírovat jako" form
# from the grid's context menu reach the X clipboard as another program reads it.
source "$(dirname "$0")/lib.sh"
DETAILS_TITLE="Podrobnosti o znaku"

# focus_window WINDOW: gives it the keyboard, as a click on its title would.
focus_window() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; sleep 0.3; }

details_shown() { xdotool search --onlyvisible --name "^$DETAILS_TITLE\$" >/dev/null 2>&1; }

expect_clipboard() {
  local got
  got=$(clipboard 2>/dev/null || true)
  [[ "$got" == "$1" ]] || fail "$2: the clipboard holds '$got', not '$1'"
}

start_x
mkdir "$WORK/cwd"
start_app "$WORK/cwd"
grid_top 17 2
click_cell 8 13 17                     # "ř", code 248

# Znak > Podrobnosti o znaku…: Alt+Z, then its access letter P.
keys alt+z p
DETAILS=$("$XTOOL" wait-window "$DETAILS_TITLE" 10000) || fail "no window titled '$DETAILS_TITLE'"
sleep 0.3
"$XTOOL" screenshot "$ROOT" "$ARTEFACTS/screen-with-details.png"
"$XTOOL" screenshot "$DETAILS" "$ARTEFACTS/details-r-caron.png"
read -r _ _ dw dh < <("$XTOOL" geometry "$DETAILS")
(( dw > 200 && dh > 200 )) || fail "the window is only $dw x $dh"

# The values are fields: the first takes the focus, Tab walks down the rows, Ctrl+C copies one.
# Name, Windows-1250, its hex, ISO-8859-2, its hex, then CP852.
focus_window "$DETAILS"
keys Tab Tab Tab Tab Tab ctrl+c
expect_clipboard "253" "CP852 of ř"
keys Tab Tab Tab Tab ctrl+c           # CP852's hex, Kamenický and its hex, then Unicode
expect_clipboard "U+0159" "the code point of ř"

# It follows the selection: "Ů" (9, 11) in the grid, then its Kamenický code from the window, whose
# focus is still on the code point: back past Kamenický's hex.
focus_window "$WID"
click_cell 9 11 17
focus_window "$DETAILS"
"$XTOOL" screenshot "$DETAILS" "$ARTEFACTS/details-u-ring.png"
keys shift+Tab shift+Tab ctrl+c
expect_clipboard "166" "Kamenický of Ů"

# The note of Czech typography on the typewriter quotation mark, and its look-alikes.
focus_window "$WID"
click_cell 2 0 17                      # '"', code 34
sleep 0.3
"$XTOOL" screenshot "$DETAILS" "$ARTEFACTS/details-quotation-mark.png"
click_cell 9 11 17                     # back to Ů
focus_window "$DETAILS"

# Escape closes it; the main window stays.
keys Escape
for _ in $(seq 40); do details_shown || break; sleep 0.05; done
details_shown && fail "Escape did not close the window"

# The grid's context menu from the keyboard: the Menu key on the current cell, into "Kopírovat
# jako", down to the decimal reference.
focus_window "$WID"
keys Menu
keys Down Right
"$XTOOL" screenshot "$ROOT" "$ARTEFACTS/cell-menu.png"
keys Down Return
expect_clipboard "&#366;" "Kopírovat jako > HTML, desítkově of Ů"
# Shift+F10 too, and the submenu by its access letter J: the first item, the character itself.
keys shift+F10
keys j Return
expect_clipboard "Ů" "Kopírovat jako > znak of Ů"

# How the selected character is typed on the server's layout now: the window's keys field, reached by
# its label's access letter. The layout changes while the program runs.
# typing_keys COLUMN ROW: the keys field for that cell.
typing_keys() {
  focus_window "$WID"
  click_cell "$1" "$2" 17
  keys alt+z p
  DETAILS=$("$XTOOL" wait-window "$DETAILS_TITLE" 10000) || fail "no window titled '$DETAILS_TITLE'"
  focus_window "$DETAILS"
  keys alt+k ctrl+c                      # "Na &klávesnici …"
  keys Escape
  for _ in $(seq 40); do details_shown || break; sleep 0.05; done
}
setxkbmap cz || fail "setxkbmap cz"
for cell in "ě 12 12" "š 10 7" "č 8 12" "ř 8 13" "ž 14 7" "ý 13 13" "á 1 12" "í 13 12" "é 9 12"; do
  read -r letter column row <<<"$cell"
  typing_keys "$column" "$row"
  expect_clipboard "klávesa $letter" "keys for $letter with setxkbmap cz"
done
for cell in "d 15 12" "t 13 7" "n 2 13"; do      # ď ť ň
  read -r base column row <<<"$cell"
  typing_keys "$column" "$row"
  expect_clipboard "mrtvá klávesa ˇ (Shift+´), pak $base" "the dead caron before $base with setxkbmap cz"
done
setxkbmap us || fail "setxkbmap us"
typing_keys 12 12                        # ě
expect_clipboard "žádná klávesa, rozložení tento znak nemá" "keys for ě with setxkbmap us"
setxkbmap cz
close_app

# At scale 2: the same window, every row readable.
restart_x_at_scale2 2400x1600x24   # the window is 700 points high
start_app "$WORK/cwd"
grid_top 34 2
click_cell 8 13 34                     # "ř"
keys alt+z p
DETAILS=$("$XTOOL" wait-window "$DETAILS_TITLE" 10000) || fail "no window titled '$DETAILS_TITLE' at scale 2"
sleep 0.5
"$XTOOL" screenshot "$DETAILS" "$ARTEFACTS/details-scale2.png"
# The letter with the most related characters of the table, and the quotation mark's note.
for cell in "a 1 4" "quotation-mark 2 0"; do
  read -r shot column row <<<"$cell"
  focus_window "$WID"
  click_cell "$column" "$row" 34
  sleep 0.3
  "$XTOOL" screenshot "$DETAILS" "$ARTEFACTS/details-$shot-scale2.png"
done
close_app

# A screen with no room beside the main window, at scale 1 and 2: the companion window opens below
# it, whole on the screen, over neither the grid nor the preview.
for scale in 1 2; do
  stop_x
  if ((scale == 1)); then
    unset QT_SCALE_FACTOR
    E2E_SCREEN=1024x768x24 start_x
  else
    restart_x_at_scale2 2048x1536x24
  fi
  start_app "$WORK/cwd"
  # At the screen's top left, as a user short of room puts it.
  xdotool windowmove --sync "$WID" 0 0 2>/dev/null || xdotool windowmove "$WID" 0 0
  sleep 0.5
  keys alt+z p
  DETAILS=$("$XTOOL" wait-window "$DETAILS_TITLE" 10000) || fail "no window titled '$DETAILS_TITLE' on the narrow screen"
  sleep 0.5
  "$XTOOL" screenshot "$ROOT" "$ARTEFACTS/narrow-screen-with-details-scale$scale.png"
  read -r mx my mw mh < <(frame_geometry "$WID")
  read -r dx dy dw dh < <(frame_geometry "$DETAILS")
  read -r _ _ sw sh < <("$XTOOL" geometry "$ROOT")
  ((dx >= 0 && dy >= 0 && dx + dw <= sw && dy + dh <= sh)) ||
    fail "at scale $scale the companion window $dx,$dy ${dw}x$dh leaves the ${sw}x$sh screen"
  ((dy >= my + mh || dy + dh <= my)) ||
    fail "at scale $scale the companion window $dx,$dy ${dw}x$dh covers the main window $mx,$my ${mw}x$mh"
  close_app
done
echo "e2e character details: passed"
