#!/usr/bin/env bash
# The tool buttons' commands by keyboard alone in the real window: Tab to the grid, its context menu
# (Shift+F10 or the Menu key) and an item's letter set bold, italic and underline of the grid and, in
# the submenu "Náhled", of the preview, switch the copy field's font; Enter adds characters, the menu
# copies them. The settings file written at close holds what the keys set.
source "$(dirname "$0")/lib.sh"

# screen_shot NAME: the whole screen, the open menu with it.
screen_shot() { "$XTOOL" screenshot "$ROOT" "$ARTEFACTS/$1.png"; }

# The menu's letters: "Kopírovat jako" and "Podrobnosti o znaku…" keep J and P, the kept characters' items
# take K, I, D, N and O, so the grid's toggles take T, U, R, the submenu H (its own items T, K, P),
# "Kopírovat znaky do schránky" V and the font toggle Z.
run() {
  mkdir -p "$WORK/cwd-$1"
  start_app "$WORK/cwd-$1"
  keys Tab Tab Tab Tab Tab Tab Tab Tab Tab   # to the grid
  "$XTOOL" screenshot "$WID" "$WORK/plain-$1.png"
  keys shift+F10
  sleep 0.3
  screen_shot "grid-menu-scale$1"
  keys t                                     # Tučné
  keys Menu u                                # Kurzíva
  keys shift+F10 r                           # Podtržené
  keys shift+F10 h
  sleep 0.3
  screen_shot "preview-submenu-scale$1"
  keys t                                     # Náhled > Tučné
  keys Menu h
  keys k                                     # Náhled > Kurzíva
  keys shift+F10 h
  keys p                                     # Náhled > Podtržené
  keys shift+F10 z                           # the copy field's own font off
  keys Right Return Right Return             # "!" and '"' into the copy field
  keys shift+F10 v                           # Kopírovat znaky do schránky
  [[ "$(clipboard)" == '!"' ]] || fail "at scale $1 the clipboard holds '$(clipboard)'"
  "$XTOOL" screenshot "$WID" "$ARTEFACTS/styled-scale$1.png"
  cmp -s "$WORK/plain-$1.png" "$ARTEFACTS/styled-scale$1.png" && fail "at scale $1 the window looks as before"
  local preview_style=biu
  if [[ $1 == 1 ]]; then
    # The preview's own menu, by the mouse (at scale 2 the preview may lie beyond the screen's edge).
    local x y w h
    read -r x y w h < <("$XTOOL" geometry "$WID")
    xdotool mousemove --window "$WID" $((w - 155)) $((h * 45 / 100)) click 3
    sleep 0.5
    screen_shot "preview-menu-scale$1"
    keys p                                   # its Podtržené, off again
    preview_style=bi
  fi
  close_app
  local ini="$WORK/cwd-$1/lumor.ini"
  for line in "Zobrazovat spec. znaky = Ne" "Styl pisma nahledu = $preview_style" "Styl pisma seznamu = biu"; do
    grep -aqx "$line"$'\r\\?' "$ini" || fail "at scale $1 lumor.ini lacks '$line': $(cat -A "$ini")"
  done
}

start_x
run 1
restart_x_at_scale2
run 2
echo "e2e keyboard styles: passed"
