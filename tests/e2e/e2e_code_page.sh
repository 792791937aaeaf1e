#!/usr/bin/env bash
# The table in another code page as a user switches it: CP852 chosen by keyboard from the menu
# "Zobrazit", a cell's character added and copied, the choice kept across a restart in the user's
# preferences while lumor.ini stays as it was, and Windows-1250 again; at scale 1 and 2.
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_HOME="$WORK/config"
start_x
mkdir "$WORK/cwd"

# copied_cell COL ROW PITCH: the character a click on the cell adds to the copy field, as the clipboard has it.
copied_cell() {
  click_cell "$1" "$2" "$3"
  keys alt+z v                         # Znak > Vybrat znak
  keys alt+z k                         # Znak > Kopírovat znaky do schránky
  clipboard
}
stored_page() { sed -n 's/^codePage=//p' "$XDG_CONFIG_HOME"/Orvenka/orvenka.* 2>/dev/null; }

start_app "$WORK/cwd"
grid_top 17 4
"$XTOOL" screenshot "$WID" "$ARTEFACTS/windows-1250.png"
keys alt+o k c                         # Zobrazit > Kódová stránka > CP852 (DOS Latin 2)
copied=$(copied_cell 8 10 17)          # code 200
[[ "$copied" == "╚" ]] || fail "code 200 in CP852 gave '$copied'"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/cp852.png"
quit_by_menu "$WORK/cwd"             # Soubor > Konec
[[ "$(stored_page)" == cp852 ]] || fail "the preferences keep '$(stored_page)'"
cp "$WORK/cwd/lumor.ini" "$WORK/first.ini"

# The next start shows CP852 again; back to Windows-1250 the selected cell shows its own character.
start_app "$WORK/cwd"
grid_top 17 4
copied=$(copied_cell 8 10 17)
[[ "$copied" == "╚" ]] || fail "after a restart code 200 gave '$copied'"
keys alt+o k w                         # Zobrazit > Kódová stránka > Windows-1250
keys alt+z v alt+z k
[[ "$(clipboard)" == "╚Č" ]] || fail "back in Windows-1250 the copy field holds '$(clipboard)'"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/windows-1250-again.png"
quit_by_menu "$WORK/cwd"
[[ "$(stored_page)" == windows-1250 ]] || fail "the preferences keep '$(stored_page)'"
cmp "$WORK/first.ini" "$WORK/cwd/lumor.ini" || fail "lumor.ini changed with the code page"

start_app "$WORK/cwd"
grid_top 17 4
copied=$(copied_cell 8 10 17)
[[ "$copied" == "Č" ]] || fail "Windows-1250 after a restart gave '$copied'"
quit_by_menu "$WORK/cwd"

# At scale 2: Kamenický, with the cell of "Č" (code 128) selected.
restart_x_at_scale2
start_app "$WORK/cwd"
grid_top 34 4
keys alt+o k k                         # Zobrazit > Kódová stránka > Kamenický
copied=$(copied_cell 0 6 34)
[[ "$copied" == "Č" ]] || fail "code 128 in Kamenický gave '$copied'"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/kamenicky-scale2.png"
quit_by_menu "$WORK/cwd"
[[ "$(stored_page)" == kamenicky ]] || fail "the preferences keep '$(stored_page)'"
cmp "$WORK/first.ini" "$WORK/cwd/lumor.ini" || fail "lumor.ini changed with the code page"
echo "e2e code page: passed"
