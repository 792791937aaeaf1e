# Shared by the end-to-end tests: an X server of their own (with openbox managing it when E2E_WM is
# "openbox"), the real binary in a fresh working directory, and the small X client xtool.
# Usage: source lib.sh ORVENKA XTOOL ARTEFACT_DIR
set -euo pipefail
ORVENKA=$1
XTOOL=$2
ARTEFACTS=$3
mkdir -p "$ARTEFACTS"
WORK=$(mktemp -d)
APP_PID=""
XVFB_PID=""
WM_PID=""

cleanup() {
  [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
  [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
  [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

start_x() {
  # -noreset: by default the server resets whenever its last client leaves, and a client that
  # connects during the reset (the program just after a short-lived xdotool or xprop) is refused.
  Xvfb -displayfd 7 -noreset -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp 7>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 200); do [[ -s "$WORK/display" ]] && break; sleep 0.05; done
  [[ -s "$WORK/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$WORK/display")"
  export QT_QPA_PLATFORM=xcb
  if [[ "${E2E_WM:-}" == openbox ]]; then
    # The window manager is ready once it names itself on the root window. On a loaded machine it
    # may take long or, rarely, give up at start; then it gets one more try.
    for attempt in 1 2; do
      openbox --sm-disable >>"$WORK/openbox.log" 2>&1 &
      WM_PID=$!
      for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break 2
        kill -0 "$WM_PID" 2>/dev/null || break
        sleep 0.1
      done
      kill "$WM_PID" 2>/dev/null || true
      wait "$WM_PID" 2>/dev/null || true
      WM_PID=""
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      cat "$WORK/openbox.log" >&2
      fail "openbox did not start"
    fi
  fi
}

# stop_x: ends the X server and its window manager, so that start_x can start another.
stop_x() {
  if [[ -n "$WM_PID" ]]; then kill "$WM_PID" 2>/dev/null || true; wait "$WM_PID" 2>/dev/null || true; fi
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  WM_PID=""
  XVFB_PID=""
  rm -f "$WORK/display"
}

# The window's frame on the screen (its own area where no window manager frames it): "x y width height".
frame_geometry() {
  local x y w h l=0 r=0 t=0 b=0 extents
  read -r x y w h < <("$XTOOL" geometry "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [[ -n "$extents" ]] && IFS=, read -r l r t b <<<"$extents"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The window's outer size, frame included: "width height".
outer_size() { "$XTOOL" frame-size "$1"; }

# start_app DIR: starts the program in DIR and sets APP_PID and WID.
start_app() {
  (cd "$1" && exec "$ORVENKA") &
  APP_PID=$!
  WID=$("$XTOOL" wait-window Orvenka 20000) || fail "no window titled Orvenka"
  xdotool windowfocus --sync "$WID"
  sleep 0.3
}

# wait_app: waits for the program to end and checks it ended with 0.
wait_app() {
  local rc=0
  for _ in $(seq 200); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end"
  wait "$APP_PID" || rc=$?
  APP_PID=""
  [[ $rc -eq 0 ]] || fail "the program ended with $rc"
}

# focus_save_dialog: waits for the save dialog, the program's window beside the main one, focuses it
# and sets DIALOG.
focus_save_dialog() {
  DIALOG=""
  for _ in $(seq 200); do
    DIALOG=$("$XTOOL" windows-of "$APP_PID" | grep -vx "$WID" | head -n 1) && [[ -n "$DIALOG" ]] && break
    sleep 0.05
  done
  [[ -n "$DIALOG" ]] || fail "no save dialog"
  xdotool windowfocus --sync "$DIALOG"
  sleep 0.5
}

keys() { xdotool key --delay 60 "$@"; sleep 0.2; }

# Where cell (0, 0) starts: the first pixel of the first background colour in the grid's column 0.
grid_origin() {
  GRID_Y=$("$XTOOL" find-colour "$WID" 4 BFD8BF) || fail "grid not found on screen"
  GRID_X=2
}

# click_cell COL ROW PITCH
click_cell() {
  local x=$((GRID_X + $1 * $3 + $3 / 2)) y=$((GRID_Y + $2 * $3 + $3 / 2))
  xdotool mousemove --window "$WID" "$x" "$y" click 1
  sleep 0.2
}

clipboard() { xclip -o -selection clipboard -t UTF8_STRING; }
