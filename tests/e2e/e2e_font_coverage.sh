#!/usr/bin/env bash
# "Jen znaky zvoleného písma" as a user switches it by keyboard from the menu "Zobrazit", with the grid
# in a font that lacks the Czech letters: the corner marks of the borrowed glyphs go and the font's
# own empty boxes show instead; the choice kept across a restart in the user's preferences while
# lumor.ini stays as it was; at scale 1 and 2.
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_HOME="$WORK/config"
start_x
mkdir "$WORK/cwd"
# Noto Sans Symbols2 has no letters; the font system draws them from another family, or with the
# item on shows the font's own empty box.
printf '[Hlavni]\r\nFont = Noto Sans Symbols2\r\n' > "$WORK/cwd/lumor.ini"

stored() { sed -n 's/^ownGlyphsOnly=//p' "$XDG_CONFIG_HOME"/Orvenka/orvenka.* 2>/dev/null; }
# marked X: whether a borrowed glyph's corner mark shows in the window's pixel column X (red on the
# first background colour, dark red on the second).
marked() { "$XTOOL" find-colour "$WID" "$1" C01C28 >/dev/null || "$XTOOL" find-colour "$WID" "$1" 8B0000 >/dev/null; }
# Near the right edge of the grid's column 8, where "Č" down to "ř" are borrowed: 2 px border, 17 px pitch.
X=$((2 + 8 * 17 + 14))

start_app "$WORK/cwd"
marked "$X" || fail "no corner mark on the borrowed letters"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/borrowed.png"
keys alt+o j                           # Zobrazit > Jen znaky zvoleného písma
marked "$X" && fail "corner marks with the font's own glyphs only"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/own-glyphs.png"
# The companion window tells what the font lacks.
keys alt+z p                           # Znak > Podrobnosti o znaku…
DETAILS=$("$XTOOL" wait-window "Podrobnosti o znaku" 10000) || fail "no companion window"
sleep 0.3
"$XTOOL" screenshot "$DETAILS" "$ARTEFACTS/details.png"
keys Escape
xdotool windowfocus --sync "$WID"
sleep 0.3
quit_by_menu "$WORK/cwd"               # Soubor > Konec
[[ "$(stored)" == true ]] || fail "the preferences keep '$(stored)'"
cp "$WORK/cwd/lumor.ini" "$WORK/first.ini"

# The next start shows the font's own glyphs again; switched off, the marks are back.
start_app "$WORK/cwd"
marked "$X" && fail "corner marks after a restart with the font's own glyphs only"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/own-glyphs-again.png"
keys alt+o j
marked "$X" || fail "no corner mark once switched off"
quit_by_menu "$WORK/cwd"
[[ "$(stored)" == false ]] || fail "the preferences keep '$(stored)'"
cmp "$WORK/first.ini" "$WORK/cwd/lumor.ini" || fail "lumor.ini changed with the item"

# At scale 2.
restart_x_at_scale2
start_app "$WORK/cwd"
X2=$((2 * X))
marked "$X2" || fail "no corner mark on the borrowed letters at scale 2"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/borrowed-scale2.png"
keys alt+o j
marked "$X2" && fail "corner marks with the font's own glyphs only at scale 2"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/own-glyphs-scale2.png"
quit_by_menu "$WORK/cwd"
[[ "$(stored)" == true ]] || fail "the preferences keep '$(stored)'"
cmp "$WORK/first.ini" "$WORK/cwd/lumor.ini" || fail "lumor.ini changed with the item"
echo "e2e font coverage: passed"
