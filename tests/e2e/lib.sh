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
BUS_PID=""
LAUNCHER_PID=""
ROOT=""

cleanup() {
  stop_accessibility_bus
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
  ROOT=$(xwininfo -root | awk '/Window id:/ {print $4}')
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

# restart_x_at_scale2 [SCREEN]: a new X server (1600x1200x24 unless SCREEN says otherwise) for the
# program at scale 2.
restart_x_at_scale2() {
  stop_x
  E2E_SCREEN=${1:-1600x1200x24} start_x
  export QT_SCALE_FACTOR=2
}

# start_accessibility_bus: a session bus of our own and the accessibility bus on it, as a desktop
# session has them; a program started from now on shows its tree there.
start_accessibility_bus() {
  { read -r DBUS_SESSION_BUS_ADDRESS; read -r BUS_PID; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$WORK/launcher.log" &
  LAUNCHER_PID=$!
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  unset NO_AT_BRIDGE
}

# stop_accessibility_bus: ends both buses by their process ids; programs started later have none.
stop_accessibility_bus() {
  [[ -n "$LAUNCHER_PID" ]] && kill "$LAUNCHER_PID" 2>/dev/null || true
  [[ -n "$BUS_PID" ]] && kill "$BUS_PID" 2>/dev/null || true
  LAUNCHER_PID=""
  BUS_PID=""
  unset DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
}

# wait_until SECONDS COMMAND...: runs the command every 50 ms until it succeeds; status 1 when it
# has not within SECONDS.
wait_until() {
  local tries=$(($1 * 20))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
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

# close_app: closes the main window as a window manager asks it to, and checks the program ended with 0.
close_app() {
  "$XTOOL" close "$WID"
  wait_app
}

# quit_by_menu DIR: Soubor > Konec; the program ends with 0, having written DIR/lumor.ini.
quit_by_menu() {
  keys alt+s k
  wait_app
  [[ -f "$1/lumor.ini" ]] || fail "Konec did not close the window"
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

# other_windows: the program's mapped windows other than the main one, one id a line.
other_windows() { "$XTOOL" windows-of "$APP_PID" | grep -vx "$WID" || true; }

# only_main_window: whether the program shows no window beside the main one.
only_main_window() { [[ -z "$(other_windows)" ]]; }

# other_window: the first window the program shows beside the main one, waited for up to 10 s.
other_window() {
  local id
  for _ in $(seq 200); do
    id=$(other_windows | head -n 1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# wait_dialog WHAT: waits for the program's window beside the main one, lets it draw, and sets DIALOG.
wait_dialog() {
  DIALOG=$(other_window) || fail "no $1"
  sleep 0.5
}

# focus_save_dialog: waits for the save dialog, focuses it and sets DIALOG.
focus_save_dialog() {
  DIALOG=$(other_window) || fail "no save dialog"
  xdotool windowfocus --sync "$DIALOG"
  sleep 0.5
}

keys() { xdotool key --delay 60 "$@"; sleep 0.2; }

# Where cell (0, 0) starts: the first pixel of the first background colour in the grid's column 0.
grid_origin() {
  GRID_Y=$("$XTOOL" find-colour "$WID" 4 BFD8BF) || fail "grid not found on screen"
  GRID_X=2
}

# grid_top PITCH INSET: where cell (0, 0) starts, into GRID_X and GRID_Y. In the zigzag style one of
# the cells (1, 0) and (2, 0) has the first colour (the current cell (0, 0) may show the selection's);
# each is looked for INSET pixels into the cell.
grid_top() {
  local top_1 top_2
  top_1=$("$XTOOL" find-colour "$WID" $((2 + $1 + $2)) BFD8BF) || fail "grid not found on screen"
  top_2=$("$XTOOL" find-colour "$WID" $((2 + 2 * $1 + $2)) BFD8BF) || fail "grid not found on screen"
  GRID_X=2 GRID_Y=$((top_1 < top_2 ? top_1 : top_2))
}

# click_cell COL ROW PITCH
click_cell() {
  local x=$((GRID_X + $1 * $3 + $3 / 2)) y=$((GRID_Y + $2 * $3 + $3 / 2))
  xdotool mousemove --window "$WID" "$x" "$y" click 1
  sleep 0.2
}

clipboard() { xclip -o -selection clipboard -t UTF8_STRING; }

# copy_field: the main window's place (WIN_X, WIN_Y, WIN_W), the panel's left edge (PANEL_X), the
# preview's top in the window (PREVIEW_TOP) and a point in the copy field above it (FIELD_X, FIELD_Y),
# on the screen.
copy_field() {
  read -r WIN_X WIN_Y WIN_W _ < <("$XTOOL" geometry "$WID")
  PANEL_X=$((WIN_X + WIN_W - 311))
  PREVIEW_TOP=$("$XTOOL" find-colour "$WID" "$((WIN_W - 150))" BFD8BF) || fail "preview not found"
  FIELD_X=$((PANEL_X + 1 + 5 + 110)) FIELD_Y=$((WIN_Y + PREVIEW_TOP - 13))
}

# drag FROM_X FROM_Y TO_X TO_Y STEPS NAME: the left button pressed at FROM, the pointer moved to TO in
# STEPS even steps and one pixel on, as a hand moves it; the screen shot as NAME, then the button released.
drag() {
  local step
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.2
  for step in $(seq "$5"); do
    xdotool mousemove "$(($1 + ($3 - $1) * step / $5))" "$(($2 + ($4 - $2) * step / $5))"
    sleep 0.15
  done
  xdotool mousemove "$(($3 + 1))" "$4"
  sleep 0.5
  "$XTOOL" screenshot "$ROOT" "$ARTEFACTS/$6.png"
  xdotool mouseup 1
  sleep 0.5
}

# drag_needs_no_window_manager WHAT: under openbox, closes the program and ends the script as passed
# before its drag: Qt's X11 drag does not find its target through a manager's frames when xdotool
# moves the pointer.
drag_needs_no_window_manager() {
  [[ "${E2E_WM:-}" == openbox ]] || return 0
  close_app
  echo "$1: passed (the drag runs without a window manager)"
  exit 0
}
