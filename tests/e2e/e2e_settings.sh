#!/usr/bin/env bash
# The settings file across a real run: a prepared file is read at start, and closing writes back
# exactly the same bytes; a stored grid size other than 8 opens the window as that size set at run time
# does, and without a file or with a stored 8 it opens with its design client area.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/cwd"
printf '%b' '[Hlavni]\r\nFont = DejaVu Serif\r\nUkazka = \xc8e\x9atina = k\xf3d 1250\r\nZobrazovat spec. znaky = Ne\r\n' \
  '\r\n[Nahled]\r\nStyl pisma nahledu = iu\r\nVelikost pisma nahledu = 100\r\nBarva pisma nahledu = 255\r\n' \
  'Barva pozadi nahledu = 16777215\r\n\r\n[Seznam]\r\nStyl pisma seznamu = bu\r\nVelikost pisma seznamu = 12\r\n' \
  'Barva pisma seznamu = 8388608\r\nPrvni barva pozadi = 12572863\r\nDruha barva pozadi = 65280\r\n' \
  'Styl pozadi = \xd8\xe1dky\r\n\r\n[Panely]\r\nZapnute panely = 1456\r\n' > "$WORK/prepared.ini"
cp "$WORK/prepared.ini" "$WORK/cwd/lumor.ini"

start_app "$WORK/cwd"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/window-size-12.png"
close_app
cmp "$WORK/prepared.ini" "$WORK/cwd/lumor.ini" || fail "the written settings differ from the prepared ones"

# A stored grid size other than 8 opens the window at the outer size the same size set at run time gives.
mkdir "$WORK/sizes"
for size in 9 12 16; do
  printf 'Velikost pisma seznamu = %s\r\n' "$size" > "$WORK/sizes/lumor.ini"
  start_app "$WORK/sizes"
  stored=$(outer_size "$WID")
  close_app

  rm "$WORK/sizes/lumor.ini"
  start_app "$WORK/sizes"                    # the focus starts on the grid size field
  keys ctrl+a 9 ctrl+a
  xdotool type --delay 60 "$size"
  keys Tab
  at_run_time=$(outer_size "$WID")
  close_app
  [[ "$stored" == "$at_run_time" ]] || fail "stored size $size opens at $stored, set at run time it gives $at_run_time"
  formula=$((32 * size + 28 + 311))
  [[ "${stored%% *}" -eq $formula ]] || fail "outer width ${stored%% *} for grid size $size"
done

# A bad number: the error is shown, the window still works, and closing writes a valid file.
printf 'Velikost pisma seznamu = 16\r\nBarva pisma seznamu = red\r\n' > "$WORK/cwd/lumor.ini"
(cd "$WORK/cwd" && exec "$ORVENKA") &
APP_PID=$!
BOX=$("$XTOOL" wait-window Orvenka 20000) || fail "no error box"
"$XTOOL" screenshot "$BOX" "$ARTEFACTS/error-box.png"
xdotool windowfocus --sync "$BOX"
keys Return
WID=$("$XTOOL" wait-window Orvenka 20000) || fail "no window after the error"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/after-error.png"
close_app
grep -q $'Velikost pisma seznamu = 16\r$' "$WORK/cwd/lumor.ini" || fail "size before the error was not kept"
grep -q $'Barva pisma seznamu = 0\r$' "$WORK/cwd/lumor.ini" || fail "the bad value was written back"
# Without a settings file, or with a stored 8, the window opens with the client area it was designed
# with: 589 wide (a few pixels more where a band row needs them), 307 high below the menu bar, and the
# same with a window manager as without one.
client_size() { local x y w h; read -r x y w h < <("$XTOOL" geometry "$1"); echo "$w $h"; }
opening_client_size() {
  start_app "$WORK/sizes"
  client_size "$WID"
  close_app
}
rm -f "$WORK/sizes/lumor.ini"
design=$(opening_client_size)
printf 'Velikost pisma seznamu = 8\r\n' > "$WORK/sizes/lumor.ini"
stored=$(opening_client_size)
[[ "$stored" == "$design" ]] || fail "a stored 8 opens with $stored, no settings file with $design"
read -r width height <<<"$design"
(( width >= 589 && width <= 589 + 8 )) || fail "the window opens $width wide"
(( height - 307 >= 16 && height - 307 <= 30 )) || fail "the window opens $height high, a menu bar of $((height - 307))?"
stop_x
if [[ "${E2E_WM:-}" == openbox ]]; then E2E_WM=none; else E2E_WM=openbox; fi
start_x
other=$(opening_client_size)
[[ "$other" == "$design" ]] || fail "with E2E_WM=$E2E_WM the window opens with $other, the other way with $design"
echo "e2e settings: passed"
