#!/usr/bin/env bash
# What a screen reader sees: the real window on a real accessibility bus, read through AT-SPI
# by tests/e2e/atspi_grid.py while xdotool clicks and types as a user would.
source "$(dirname "$0")/lib.sh"
start_x
start_accessibility_bus

mkdir "$WORK/cwd"
start_app "$WORK/cwd"
# Debian's own Python, which has the gi bindings, whatever python3 comes first on PATH.
/usr/bin/python3 "$(dirname "$0")/atspi_grid.py" "$APP_PID" "$ARTEFACTS" || fail "the accessibility tree"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/after-atspi.png"
close_app
echo "e2e accessibility: passed"
