#!/usr/bin/env bash
# Printing by keyboard: Export > Tisk… opens the print dialog of the real program, which loads Qt's
# print support from its module beside the program (not the error box that says the module is
# missing); Escape closes the dialog and leaves no window behind.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/cwd"

start_app "$WORK/cwd"
keys alt+e t                           # Export > Tisk…
wait_dialog "print dialog"
title=$(xdotool getwindowname "$DIALOG")
"$XTOOL" screenshot "$DIALOG" "$ARTEFACTS/print-dialog.png"
[[ "$title" != Orvenka ]] || fail "an error box instead of the print dialog"
xdotool windowfocus --sync "$DIALOG"
keys Escape
wait_until 5 only_main_window || fail "windows left after the dialog closed: $(other_windows)"

xdotool windowfocus --sync "$WID"
quit_by_menu "$WORK/cwd"               # Soubor > Konec
echo "e2e print: passed (dialog \"$title\")"
