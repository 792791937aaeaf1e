#!/usr/bin/env bash
# Favourites across a restart, by keys alone: "§" found with Ctrl+F, made a favourite from the grid's
# context menu (Shift+F10, then Menu), the program closed and started again, and the menu "Znak"'s
# "Oblíbené" selects "§"'s cell again. The lists live in the user's configuration folder; the
# settings file stays byte for byte what a run without them writes.
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_HOME="$WORK/config"
PREFERENCES="$XDG_CONFIG_HOME/Orvenka/orvenka.ini"
start_x
mkdir "$WORK/cwd"

# A run that keeps nothing: the settings file as it is without the lists.
start_app "$WORK/cwd"
close_app
cp "$WORK/cwd/lumor.ini" "$WORK/plain.ini"

# find_section: selects "§" by its code point, back on the grid.
find_section() {
  keys ctrl+f
  xdotool type --delay 80 "U+00A7"
  keys Return Escape
}

start_app "$WORK/cwd"
find_section
keys shift+F10
sleep 0.3
"$XTOOL" screenshot "$ROOT" "$ARTEFACTS/cell-menu.png"
keys Escape Menu
keys d                                 # "Přidat do oblíbených"
close_app
grep -q '^favourites=U+00A7$' "$PREFERENCES" || fail "the favourite is not kept: $(cat "$PREFERENCES" 2>&1)"
cmp "$WORK/plain.ini" "$WORK/cwd/lumor.ini" || fail "the settings file changed"

# Started again: Znak > Oblíbené > its first item selects the cell; "Vybrat znak" adds the
# previewed character and "Kopírovat znaky do schránky" copies it.
start_app "$WORK/cwd"
keys alt+z b
sleep 0.3
"$XTOOL" screenshot "$ROOT" "$ARTEFACTS/favourites-menu.png"
keys Return
keys alt+z v alt+z k
[[ "$(clipboard)" == "§" ]] || fail "the favourite selected '$(clipboard)', not §"
close_app
cmp "$WORK/plain.ini" "$WORK/cwd/lumor.ini" || fail "the settings file changed"
grep -q '^recent=U+00A7$' "$PREFERENCES" || fail "§ is not among the recent: $(cat "$PREFERENCES")"

# At scale 2 the context menu with both lists.
restart_x_at_scale2
start_app "$WORK/cwd"
find_section
keys shift+F10 Up Right          # up from the first item to the last, "Oblíbené"
sleep 0.3
"$XTOOL" screenshot "$ROOT" "$ARTEFACTS/cell-menu-scale2.png"
keys Escape Escape
close_app

echo "e2e favourites: passed"
