#!/usr/bin/env bash
# Mending broken text in the real program: the dialog opened from the menu by keyboard, a broken
# sentence pasted from another program's clipboard, the repair copied back to the clipboard as
# another program reads it; at scale 1 and 2.
source "$(dirname "$0")/lib.sh"
SENTENCE="Příliš žluťoučký kůň úpěl ďábelské ódy"
# The sentence's UTF-8 read as Windows-1250, ň's second byte (undefined there) lost as "?".
BROKEN="PĹ™Ă­liĹˇ ĹľluĹĄouÄŤkĂ˝ kĹŻĹ? ĂşpÄ›l ÄŹĂˇbelskĂ© Ăłdy"
# The same misread through CP852.
BROKEN_852=$'P\u00fd\u02c7li\u00e7 \u00a7lu\u015bou\u017ak\u011b k\u2026\u013a \u0141p\u0158l \u00d4\u00a0belsk\u201a \u02d8dy'

# open_dialog: Znak > Opravit rozbitý text… ("o": the first letter no earlier item of the menu took);
# sets DIALOG.
open_dialog() {
  keys alt+z o
  wait_dialog "mending dialog"
}

# paste TEXT: another program owns the clipboard with TEXT, and the dialog's field takes it.
paste() {
  printf '%s' "$1" | xclip -selection clipboard -i
  keys ctrl+v
  sleep 0.3
}

# mend_and_copy BROKEN NAME: pastes, copies the first repair by keyboard (Tab to the list, Tab to
# the copy button, Space) and checks the clipboard; the field keeps the focus at the start.
mend_and_copy() {
  paste "$1"
  "$XTOOL" screenshot "$DIALOG" "$ARTEFACTS/$2.png"
  keys Tab Tab space
  [[ "$(clipboard)" == "$SENTENCE" ]] || fail "$2: the clipboard holds '$(clipboard)'"
}

start_x
mkdir "$WORK/cwd"
start_app "$WORK/cwd"
open_dialog
mend_and_copy "$BROKEN" mend-utf8
# Shown again, the dialog keeps its text, selected, so a paste replaces it.
keys Escape
wait_until 5 only_main_window || fail "Escape left the dialog open"
xdotool windowfocus --sync "$WID"      # with no window manager, nothing hands the focus back
open_dialog
mend_and_copy "$BROKEN_852" mend-cp852
keys Tab space                         # Zavřít
wait_until 5 only_main_window || fail "Zavřít left the dialog open"
xdotool windowfocus --sync "$WID"
quit_by_menu "$WORK/cwd"               # Soubor > Konec

restart_x_at_scale2
start_app "$WORK/cwd"
open_dialog
mend_and_copy "$BROKEN" mend-utf8-scale2
close_app
echo "e2e mend: passed"
