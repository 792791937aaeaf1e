#!/usr/bin/env bash
# Printing by keyboard: Export > Tisk… opens the print dialog of the real program, which loads Qt's
# print support from its module beside the program (not the error box that says the module is
# missing); Escape closes the dialog and leaves no window behind.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/cwd"

start_app "$WORK/cwd"
keys alt+e t                           # Export > Tisk…
DIALOG=""
for _ in $(seq 200); do
  DIALOG=$("$XTOOL" windows-of "$APP_PID" | grep -vx "$WID" | head -n 1) && [[ -n "$DIALOG" ]] && break
  sleep 0.05
done
[[ -n "$DIALOG" ]] || fail "no print dialog"
sleep 0.5
title=$(xdotool getwindowname "$DIALOG")
"$XTOOL" screenshot "$DIALOG" "$ARTEFACTS/print-dialog.png"
[[ "$title" != Orvenka ]] || fail "an error box instead of the print dialog"
xdotool windowfocus --sync "$DIALOG"
keys Escape
for _ in $(seq 100); do
  left=$("$XTOOL" windows-of "$APP_PID" | grep -vx "$WID" || true)
  [[ -z "$left" ]] && break
  sleep 0.05
done
[[ -z "$left" ]] || fail "windows left after the dialog closed: $left"

xdotool windowfocus --sync "$WID"
keys alt+s k                           # Soubor > Konec
wait_app
[[ -f "$WORK/cwd/lumor.ini" ]] || fail "Konec did not close the window"
echo "e2e print: passed (dialog \"$title\")"
