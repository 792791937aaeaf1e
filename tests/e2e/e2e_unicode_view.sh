#!/usr/bin/env bash
# The whole of Unicode in the grid as a user browses it by keyboard: "Unicode" from "Kódová stránka",
# the arrows block picked in the blocks' chooser, Page Down across blocks to the dingbats, the check
# mark selected, added to the copy field and copied; the view kept across a restart in the
# preferences while lumor.ini stays as it was; at scale 1 and 2.
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_HOME="$WORK/config"
start_x
mkdir "$WORK/cwd"
stored() { sed -n "s/^$1=//p" "$XDG_CONFIG_HOME"/Orvenka/orvenka.* 2>/dev/null; }

start_app "$WORK/cwd"
grid_top 17 4
quit_by_menu "$WORK/cwd"
cp "$WORK/cwd/lumor.ini" "$WORK/first.ini"

start_app "$WORK/cwd"
grid_top 17 4
keys alt+o k u                          # Zobrazit > Kódová stránka > Unicode
keys alt+b                              # the blocks' chooser
xdotool type --delay 80 "Šipky"; sleep 0.3
"$XTOOL" screenshot "$WID" "$ARTEFACTS/arrows.png"
keys shift+Tab                          # back to the grid, which shows U+2190..U+226F
keys ctrl+Home
for _ in 1 2 3 4 5 6; do keys Next; done # six pages on: U+26D0..U+27AF, the dingbats among them
keys Right Right Right Down Down Down Down # column 3, row 4: U+2713
keys alt+z v                            # Znak > Vybrat znak
keys alt+z k                            # Znak > Kopírovat znaky do schránky
[[ "$(clipboard)" == "✓" ]] || fail "the copy field gave '$(clipboard)'"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/check-mark.png"
quit_by_menu "$WORK/cwd"
[[ "$(stored codePage)" == unicode ]] || fail "the preferences keep '$(stored codePage)'"
[[ "$(stored unicodeStart)" == $((0x26D0)) ]] || fail "the preferences keep the start '$(stored unicodeStart)'"
cmp "$WORK/first.ini" "$WORK/cwd/lumor.ini" || fail "lumor.ini changed with the Unicode view"

# At scale 2 the view comes back where it was; the check mark is added again from its cell.
restart_x_at_scale2
start_app "$WORK/cwd"
grid_top 34 4
click_cell 3 4 34
keys alt+z v alt+z k
[[ "$(clipboard)" == "✓" ]] || fail "after a restart the copy field gave '$(clipboard)'"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/check-mark-scale2.png"
keys Prior                              # back a page, into the arrows' neighbours
"$XTOOL" screenshot "$WID" "$ARTEFACTS/page-up-scale2.png"
keys alt+o k w                          # Zobrazit > Kódová stránka > Windows-1250
"$XTOOL" screenshot "$WID" "$ARTEFACTS/windows-1250-again-scale2.png"
quit_by_menu "$WORK/cwd"
[[ "$(stored codePage)" == windows-1250 ]] || fail "the preferences keep '$(stored codePage)'"
cmp "$WORK/first.ini" "$WORK/cwd/lumor.ini" || fail "lumor.ini changed with the Unicode view"
echo "e2e unicode view: passed"
