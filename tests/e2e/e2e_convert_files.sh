#!/usr/bin/env bash
# Whole files converted in the real program: a folder of subtitles in mixed encodings dragged from
# another program onto the main window opens the conversion dialog with them; Převést, by keyboard,
# writes each as UTF-8 beside its original. The originals are made by independent converters (iconv,
# cstocs for Kamenický, Python for the misreading). The dialog shot at scale 1 and 2.
# The drag only without a window manager: Qt's X11 drag does not find its target through a
# manager's frames when xdotool moves the pointer.
source "$(dirname "$0")/lib.sh"
DRAG_SOURCE=${FILE_DRAG_SOURCE:?FILE_DRAG_SOURCE names the drag source program}
SOURCE_PID=""
stop_source() { [[ -n "$SOURCE_PID" ]] && kill "$SOURCE_PID" 2>/dev/null || true; }
trap 'stop_source; cleanup' EXIT

FOLDER="$WORK/titulky"
mkdir -p "$FOLDER/druha-rada" "$WORK/expected" "$WORK/cwd"
printf '1\n00:00:01,000 --> 00:00:03,500\nPříliš žluťoučký kůň úpěl ďábelské ódy.\n\n2\n00:00:04,000 --> 00:00:06,000\nVláda ve středu schválila nový zákon o dani.\n' \
  > "$WORK/expected/pocasi.srt"
# Without ň, whose UTF-8 holds a byte Windows-1250 leaves undefined, so the misreading loses nothing.
printf '1\n00:00:01,000 --> 00:00:03,000\nŠťastný řidič vezl čtyři úžasné děti domů.\n\n2\n00:00:04,000 --> 00:00:06,000\nŽádná bouřka už nepřijde, řekla ředitelka.\n' \
  > "$WORK/expected/zpravy.srt"
iconv -f UTF-8 -t CP1250 "$WORK/expected/pocasi.srt" > "$FOLDER/a-cp1250.srt"
iconv -f UTF-8 -t CP852 "$WORK/expected/pocasi.srt" > "$FOLDER/b-cp852.srt"
cstocs utf8 kam < "$WORK/expected/pocasi.srt" > "$FOLDER/druha-rada/c-kamenicky.srt"
cp "$WORK/expected/pocasi.srt" "$FOLDER/d-utf8.srt"
python3 -c 'import sys; sys.stdout.buffer.write(open(sys.argv[1], encoding="utf-8").read().encode("utf-8").decode("cp1250").encode("utf-8"))' \
  "$WORK/expected/zpravy.srt" > "$FOLDER/druha-rada/e-misread.srt"
printf 'not a subtitle\n' > "$FOLDER/poznamky.doc"
declare -A EXPECTED=(
  [a-cp1250.utf8.srt]=pocasi.srt [b-cp852.utf8.srt]=pocasi.srt [druha-rada/c-kamenicky.utf8.srt]=pocasi.srt
  [d-utf8.utf8.srt]=pocasi.srt [druha-rada/e-misread.utf8.srt]=zpravy.srt
)
ORIGINALS=$(cd "$FOLDER" && find . -type f -exec md5sum {} + | sort)

start_x
start_app "$WORK/cwd"
# Soubor > Převést soubory… ("p": the first letter the menu's earlier items left free).
keys alt+s p
wait_dialog "conversion dialog"
"$XTOOL" screenshot "$DIALOG" "$ARTEFACTS/dialog-empty.png"
keys Escape
wait_until 5 only_main_window || fail "Escape left the dialog open"
xdotool windowfocus --sync "$WID"

drag_needs_no_window_manager "e2e convert files"

read -r WIN_X WIN_Y WIN_W WIN_H < <("$XTOOL" geometry "$WID")
"$DRAG_SOURCE" 1080 860 "$FOLDER" &
SOURCE_PID=$!
"$XTOOL" wait-window "file drag source" 20000 >/dev/null || fail "no drag source"
sleep 0.5
drag 1160 920 "$((WIN_X + WIN_W / 3))" "$((WIN_Y + WIN_H / 2))" 8 drag-folder
wait_dialog "conversion dialog after the drop"
xdotool windowfocus --sync "$DIALOG"
sleep 3                                   # the files are looked into away from the window's thread
"$XTOOL" screenshot "$DIALOG" "$ARTEFACTS/dialog-listed.png"
keys alt+p                                # Převést
for output in "${!EXPECTED[@]}"; do
  wait_until 20 test -f "$FOLDER/$output" || fail "$output was not written"
done
sleep 0.5
"$XTOOL" screenshot "$DIALOG" "$ARTEFACTS/dialog-converted.png"
for output in "${!EXPECTED[@]}"; do
  cmp "$FOLDER/$output" "$WORK/expected/${EXPECTED[$output]}" || fail "$output is not the expected UTF-8"
done
[[ "$(cd "$FOLDER" && find . -type f ! -name '*.utf8.srt' -exec md5sum {} + | sort)" == "$ORIGINALS" ]] \
  || fail "an original changed"
[[ $(find "$FOLDER" -type f | wc -l) -eq 11 ]] || fail "other files were written: $(find "$FOLDER" -type f)"
keys alt+t                                # Zavřít
wait_until 5 only_main_window || fail "Zavřít left the dialog open"
xdotool windowfocus --sync "$WID"
close_app

restart_x_at_scale2
start_app "$WORK/cwd"
keys alt+s p
wait_dialog "conversion dialog at scale 2"
"$XTOOL" screenshot "$DIALOG" "$ARTEFACTS/dialog-empty-scale2.png"
keys Escape
close_app
echo "e2e convert files: passed"
