#!/usr/bin/env bash
# How a character is typed, on the X server's live keymap: with `setxkbmap cz` the number-row keys
# and the dead caron, with `setxkbmap us` no key but the Compose key and Ctrl+Shift+U, the layout
# switched while the view stays open; the Windows codes; screenshots at scale 1 and 2.
# Usage: e2e_typing.sh PROBE XTOOL ARTEFACT_DIR, where PROBE shows the view and answers on its
# standard output for each character written to its standard input.
source "$(dirname "$0")/lib.sh"
PROBE=$ORVENKA
PROBE_PID=""
trap '[[ -n "$PROBE_PID" ]] && kill "$PROBE_PID" 2>/dev/null; cleanup' EXIT

# Not the user's own Compose file, and a locale whose Compose table the system has.
export HOME="$WORK" LC_ALL=C.UTF-8
unset XCOMPOSEFILE XLOCALEDIR
export XDG_CONFIG_HOME="$WORK/config"

# start_probe SCALE: the view in a window of its own; sets PROBE_PID and WID.
start_probe() {
  coproc PROBE_IO { QT_SCALE_FACTOR=$1 exec "$PROBE"; }
  PROBE_PID=$PROBE_IO_PID
  WID=$("$XTOOL" wait-window "Orvenka typing probe" 20000) || fail "no probe window"
  sleep 0.3
}

stop_probe() {
  exec {PROBE_IO[1]}>&-
  wait "$PROBE_PID" || fail "the probe ended with $?"
  PROBE_PID=""
}

# ask CHARACTER: the view's fields for it, in LABEL KEYS COMPOSE LINUX ANSI OEM.
ask() {
  echo "$1" >&"${PROBE_IO[1]}"
  IFS=$'\t' read -r -t 20 LABEL KEYS COMPOSE LINUX ANSI OEM <&"${PROBE_IO[0]}" || fail "no answer for $1"
}

expect() { [[ "$2" == "$3" ]] || fail "$1: '$2', expected '$3'"; }

start_x
setxkbmap cz || fail "setxkbmap cz"
start_probe 1
for letter in ě š č ř ž ý á í é; do
  ask "$letter"
  expect "cz $letter label" "$LABEL" "Na &klávesnici čeština (cz):"
  expect "cz $letter" "$KEYS" "klávesa $letter"
done
for pair in ď:d ť:t ň:n; do
  ask "${pair%%:*}"
  expect "cz ${pair%%:*}" "$KEYS" "mrtvá klávesa ˇ (Shift+´), pak ${pair##*:}"
done
ask Ů
expect "Ů Windows" "$ANSI" "Alt+0217 (Windows-1250)"
expect "Ů Windows command line" "$OEM" "Alt+222 (CP852)"
ask ř
expect "ř Windows" "$ANSI" "Alt+0248 (Windows-1250)"
ask ď
sleep 0.5 # the window may still grow to its new texts
"$XTOOL" screenshot "$WID" "$ARTEFACTS/typing-cz-scale1.png"

# The layout changes under the open view.
setxkbmap us || fail "setxkbmap us"
for pair in ě:11B š:161 č:10D ř:159 ď:10F; do
  ask "${pair%%:*}"
  expect "us ${pair%%:*} label" "$LABEL" "Na &klávesnici angličtina, USA (us):"
  expect "us ${pair%%:*}" "$KEYS" "žádná klávesa, rozložení tento znak nemá"
  [[ "$COMPOSE" == Compose,* ]] || fail "us ${pair%%:*}: no Compose way but '$COMPOSE'"
  expect "us ${pair%%:*} Linux" "$LINUX" "Ctrl+Shift+U, ${pair##*:}, mezera"
done
ask č
expect "us č Compose" "$COMPOSE" "Compose, c, c nebo Compose, v, c nebo Compose, <, c …"
stop_probe

# At scale 2, back on cz.
setxkbmap cz || fail "setxkbmap cz"
start_probe 2
ask ň
expect "cz ň at scale 2" "$KEYS" "mrtvá klávesa ˇ (Shift+´), pak n"
sleep 0.5 # the window may still grow to its new texts
"$XTOOL" screenshot "$WID" "$ARTEFACTS/typing-cz-scale2.png"
setxkbmap us || fail "setxkbmap us"
ask ě
expect "us ě at scale 2" "$KEYS" "žádná klávesa, rozložení tento znak nemá"
sleep 0.5 # the window may still grow to its new texts
"$XTOOL" screenshot "$WID" "$ARTEFACTS/typing-us-scale2.png"
stop_probe
echo "e2e typing: passed"
