#!/usr/bin/env bash
# Saving the table as PDF by keyboard: Export > Uložit jako PDF…, a full path typed into the save
# dialog, Enter. The file is one A4 page holding the heading, the characters and their codes, the
# dialog leaves no window behind, and the main window still takes the keyboard.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/cwd"

start_app "$WORK/cwd"
keys alt+e l                           # Export > Uložit jako PDF…
focus_save_dialog
xdotool type --delay 40 "$WORK/cwd/tabulka"
sleep 0.3
"$XTOOL" screenshot "$DIALOG" "$ARTEFACTS/save-dialog.png"
keys Return
PDF="$WORK/cwd/tabulka.pdf"            # the dialog adds the extension
for _ in $(seq 100); do [[ -s "$PDF" ]] && break; sleep 0.05; done
[[ -s "$PDF" ]] || fail "no PDF written"
wait_until 5 only_main_window || fail "windows left after the dialog closed: $(other_windows)"

info=$(pdfinfo "$PDF") || fail "pdfinfo cannot read the file"
grep -Eq '^Pages: +1$' <<<"$info" || fail "not one page: $info"
grep -Eq '^Page size: .*\(A4\)' <<<"$info" || fail "not A4: $info"
text=$(pdftotext -enc UTF-8 "$PDF" -) || fail "pdftotext cannot read the file"
for expected in "Tabulka znaků Windows-1250" "Písmo: Arial" "Č" "ů" "§" "200" "C8" "Alt+0200"; do
  grep -qF -- "$expected" <<<"$text" || fail "\"$expected\" is not in the PDF"
done
cp "$PDF" "$ARTEFACTS/tabulka.pdf"
pdftoppm -r 60 -png -singlefile "$PDF" "$ARTEFACTS/page" || fail "pdftoppm cannot render the file"

xdotool windowfocus --sync "$WID"
quit_by_menu "$WORK/cwd"               # Soubor > Konec
echo "e2e pdf: passed"
