#!/usr/bin/env bash
# Started with no display named, the program says so in one plain line and exits with status 1
# (Qt alone would abort with its plugin message); a platform named in QT_QPA_PLATFORM still starts.
# Usage: e2e_no_display.sh ORVENKA
set -euo pipefail
ORVENKA=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$WORK/cwd"
status=0
(cd "$WORK/cwd" && exec timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$ORVENKA") \
  >"$WORK/out" 2>"$WORK/err" </dev/null || status=$?
[[ $status -eq 1 ]] || { cat "$WORK/err" >&2; fail "exit status $status"; }
expected="orvenka: no display: set DISPLAY or WAYLAND_DISPLAY"
[[ "$(cat "$WORK/err")" == "$expected" && $(wc -l <"$WORK/err") -eq 1 ]] ||
  { cat "$WORK/err" >&2; fail "stderr is not the one line"; }
[[ ! -s "$WORK/out" ]] || fail "it wrote to stdout"
[[ -z "$(ls -A "$WORK/cwd")" ]] || fail "it left files: $(ls -A "$WORK/cwd")"

# With the platform named it runs, until timeout stops it (status 124).
status=0
(cd "$WORK/cwd" && exec timeout 3 env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$ORVENKA") \
  >/dev/null 2>"$WORK/err" </dev/null || status=$?
[[ $status -eq 124 ]] || { cat "$WORK/err" >&2; fail "with QT_QPA_PLATFORM=offscreen: exit status $status"; }
echo "e2e no display: passed"
