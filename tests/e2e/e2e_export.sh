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
sleep 0.5
[[ "$(head -c 6 "$WORK/cwd/tabulka.htm")" == "<HTML>" ]] || fail "the page was not written"
left=$("$XTOOL" windows-of "$APP_PID" | grep -vx "$WID" || true)
[[ -z "$left" ]] || fail "windows left after the dialog closed: $left"

xdotool windowfocus --sync "$WID"
keys alt+s k                           # Soubor > Konec
wait_app
[[ -f "$WORK/cwd/lumor.ini" ]] || fail "Konec did not close the window"
echo "e2e export: passed"
