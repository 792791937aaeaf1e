#!/usr/bin/env bash
# Export over an existing page by typing its full path and pressing Enter: the page is written,
# the save dialog leaves no window of its own behind (its name completion list included), and the
# main window still takes the keyboard.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/cwd"
printf 'old page\r\n' > "$WORK/cwd/tabulka.htm"

start_app "$WORK/cwd"
keys alt+e u                           # Export > Uložit jako HTML
focus_save_dialog
xdotool type --delay 40 "$WORK/cwd/tabulka.htm"
sleep 0.5                              # the name completion list shows the existing file
"$XTOOL" screenshot "$DIALOG" "$ARTEFACTS/save-dialog.png"
keys Return
page_written() { [[ "$(head -c 6 "$WORK/cwd/tabulka.htm")" == "<HTML>" ]]; }
wait_until 5 page_written || fail "the page was not written"
wait_until 5 only_main_window || fail "windows left after the dialog closed: $(other_windows)"

xdotool windowfocus --sync "$WID"
quit_by_menu "$WORK/cwd"               # Soubor > Konec
echo "e2e export: passed"
