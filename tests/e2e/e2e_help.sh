#!/usr/bin/env bash
# Help by keyboard in a folder without lumor.chm: the menu opens the program's own page in a window
# of its own, Escape closes it; at scale 1 and 2. With lumor.chm there but no program registered
# to open it, the same page shows.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/cwd"

# open_and_close_help SCALE [NAME]: NAME (SCALE when not given) names the screenshots.
open_and_close_help() {
  local suffix=$1 name=${2:-$1} help
  keys alt+s n                           # Soubor > Nápověda
  help=$(other_window) || fail "no help window at scale $suffix"
  sleep 0.5
  "$XTOOL" screenshot "$help" "$ARTEFACTS/help-$name.png"
  [[ "$(xprop -id "$help" _NET_WM_NAME)" == *'"Orvenka – nápověda"'* ]] || fail "help window titled $(xprop -id "$help" _NET_WM_NAME)"
  read -r _ _ width height < <("$XTOOL" geometry "$help")
  (( width >= 300 * ${suffix} && height >= 200 * ${suffix} )) || fail "help window only $width x $height at scale $suffix"
  keys Next Next                         # the page takes the keys: it scrolls
  "$XTOOL" screenshot "$help" "$ARTEFACTS/help-$name-scrolled.png"
  cmp -s "$ARTEFACTS/help-$name.png" "$ARTEFACTS/help-$name-scrolled.png" && fail "Page Down did not scroll the help"
  keys Escape
  wait_until 5 only_main_window || fail "Escape did not close the help window"
}

start_app "$WORK/cwd"
open_and_close_help 1
close_app
[[ ! -e "$WORK/cwd/lumor.chm" ]] || fail "lumor.chm appeared"

# xdg-open would start and show nothing: the desktop's associations, read from an empty folder, name
# no program for the file.
mkdir "$WORK/cwd-chm" "$WORK/no-associations"
printf 'help\n' >"$WORK/cwd-chm/lumor.chm"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
XDG_DATA_HOME="$WORK/no-associations" XDG_DATA_DIRS="$WORK/no-associations" \
  XDG_CONFIG_HOME="$WORK/no-associations" XDG_CONFIG_DIRS="$WORK/no-associations" start_app "$WORK/cwd-chm"
open_and_close_help 1 1-lumor-chm
close_app

restart_x_at_scale2
start_app "$WORK/cwd"
open_and_close_help 2
close_app
echo "e2e help: passed"
