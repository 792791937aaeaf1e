#!/usr/bin/env bash
# The real window in a dark and in a high-contrast desktop palette, as a KDE session hands them to
# every Qt program (its kdeglobals, read by Qt's own KDE theme, with the Fusion style), at scale 1
# and 2: the window takes the palette, the current cell of the grid stands in the palette's
# highlight. The About box, the help window and the companion window are shot in each palette too;
# the screenshots are for looking at.
source "$(dirname "$0")/lib.sh"

# desktop_palette NAME WINDOW BUTTON TEXT VIEW SELECTION SELECTED_TEXT: a KDE colour scheme, r,g,b each.
desktop_palette() {
  mkdir -p "$WORK/$1"
  cat >"$WORK/$1/kdeglobals" <<SCHEME
[KDE]
widgetStyle=Fusion

[Colors:Window]
BackgroundNormal=$2
ForegroundNormal=$4

[Colors:Button]
BackgroundNormal=$3
ForegroundNormal=$4

[Colors:View]
BackgroundNormal=$5
BackgroundAlternate=$5
ForegroundNormal=$4

[Colors:Selection]
BackgroundNormal=$6
ForegroundNormal=$7

[Colors:Tooltip]
BackgroundNormal=$2
ForegroundNormal=$4
SCHEME
}
desktop_palette dark 53,53,53 53,53,53 238,238,238 35,35,35 42,130,218 255,255,255
desktop_palette contrast 0,0,0 0,0,0 255,255,255 0,0,0 255,255,0 0,0,0

mkdir -p "$WORK/light" # no colour scheme: the program's own light palette, the default

# shoot_window NAME KEYS... CLOSE: opens a window by the keys, saves it as NAME, closes it by CLOSE.
shoot_window() {
  local name=$1 id
  shift
  keys "${@:1:$#-1}"
  id=$(other_window) || fail "no window for $name"
  sleep 0.5
  "$XTOOL" screenshot "$id" "$ARTEFACTS/$name.png"
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  keys "${@: -1}"
  wait_until 5 only_main_window || true
  xdotool windowfocus --sync "$WID"
}

# shoot PALETTE SCALE HIGHLIGHT: starts the program in that palette, selects "2" by keyboard, leaves
# the grid for the copy field, saves the window, and finds the cell in the palette's highlight; then
# saves the companion window, the help window and the About box.
shoot() {
  mkdir -p "$WORK/cwd-$1-$2"
  local theme=kde
  [[ -f "$WORK/$1/kdeglobals" ]] || theme="" # the light one is the program's own, no desktop's
  XDG_CONFIG_HOME="$WORK/$1" KDE_SESSION_VERSION=5 QT_QPA_PLATFORMTHEME=$theme QT_SCALE_FACTOR=$2 \
    start_app "$WORK/cwd-$1-$2"
  keys Tab Tab Tab Tab Tab Tab Tab Tab Tab   # to the grid
  keys Right Right Down                      # code 50, "2"
  keys Tab                                   # the copy field: the grid shows its current cell highlighted
  "$XTOOL" screenshot "$WID" "$ARTEFACTS/$1-scale$2.png"
  # The cell's left part, in the grid's third column (2 px border, 16 px cells and a 1 px line, scaled).
  "$XTOOL" find-colour "$WID" $((($2) * (2 + 2 * 17 + 2))) "$3" >/dev/null || fail "no highlight $3 in $1 at scale $2"
  shoot_window "$1-scale$2-details" alt+z p Escape
  shoot_window "$1-scale$2-help" alt+s n Escape
  shoot_window "$1-scale$2-about" alt+s o Escape
  close_app
}

start_x
shoot light 1 308CC6
shoot dark 1 2A82DA
shoot contrast 1 FFFF00
restart_x_at_scale2 2400x1600x24
shoot light 2 308CC6
shoot dark 2 2A82DA
shoot contrast 2 FFFF00
echo "e2e palettes: passed"
