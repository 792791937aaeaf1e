#!/usr/bin/env bash
# Start-up in instructions: callgrind counts for Orvenka, label_window and bare_window, each run once
# by startup_count on the offscreen platform (it quits after the first paint), with the installed
# fonts and with the large font set. Counts repeat to about 0.1 %, so they show where a cost grows
# with the fonts even on a loaded machine, which timings cannot.
# Usage: bench/startup_counts.sh [FONTCONFIG_FILE]     (the large set; default as bench/startup.sh)
# Expects a finished build in $ORVENKA_BUILD_DIR, default build/; keeps the profiles in
# BUILD/bench-counts/ for callgrind_annotate.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build=${ORVENKA_BUILD_DIR:-$here/build}
counter=$build/bench/startup_count
die() { echo "startup_counts.sh: $*" >&2; exit 1; }
[[ -x "$counter" ]] || die "$counter is missing; build first"
command -v valgrind >/dev/null || die "valgrind is missing (apt-get install valgrind)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/bench/large_fonts.sh"
large_config=$(large_font_config "$build" "${1:-}" "$work") || die "no large font set"
profiles=$build/bench-counts
mkdir -p "$profiles"

# The references are shown at Orvenka's window size, as in the timing benchmark.
size=($(cd "$work" && QT_QPA_PLATFORM=offscreen "$counter" orvenka 2>/dev/null | sed -n 's/^window=\([0-9]*\)x\([0-9]*\)$/\1 \2/p'))
((${#size[@]} == 2)) || die "no window size from startup_count"

# count SET PROGRAM: the instructions of one run, its profile kept.
count() {
  local set=$1 program=$2 arguments=("$2")
  [[ "$program" == orvenka ]] || arguments+=("${size[@]}")
  (cd "$work" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind \
    --callgrind-out-file="$profiles/$set.$program.out" "$counter" "${arguments[@]}" 2>&1) |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

declare -A ir
for set in installed large; do
  if [[ $set == large ]]; then export FONTCONFIG_FILE=$large_config; else unset FONTCONFIG_FILE; fi
  for program in orvenka label bare; do
    ir[$set.$program]=$(count "$set" "$program")
    [[ -n "${ir[$set.$program]}" ]] || die "no count for $program"
  done
done
unset FONTCONFIG_FILE

families() { fc-list : family | sort -u | wc -l; }
echo "Start-up instructions (callgrind, offscreen, to the first paint; millions):"
printf "  %-34s %10s %10s %10s   %s\n" "" orvenka label bare "orvenka / label / bare"
for set in installed large; do
  if [[ $set == large ]]; then n=$(FONTCONFIG_FILE=$large_config families); else n=$(families); fi
  printf "  %-34s %10.1f %10.1f %10.1f   %5.2f  %5.2f\n" "$set fonts ($n families)" \
    "$(bc -l <<<"${ir[$set.orvenka]} / 1000000")" "$(bc -l <<<"${ir[$set.label]} / 1000000")" \
    "$(bc -l <<<"${ir[$set.bare]} / 1000000")" \
    "$(bc -l <<<"${ir[$set.orvenka]} / ${ir[$set.label]}")" "$(bc -l <<<"${ir[$set.orvenka]} / ${ir[$set.bare]}")"
done
printf "  %-34s %10.2f %10.2f %10.2f\n" "growth (large / installed)" \
  "$(bc -l <<<"${ir[large.orvenka]} / ${ir[installed.orvenka]}")" \
  "$(bc -l <<<"${ir[large.label]} / ${ir[installed.label]}")" \
  "$(bc -l <<<"${ir[large.bare]} / ${ir[installed.bare]}")"
printf "  %-34s %10.1f\n" "Orvenka's own cost over label, installed" "$(bc -l <<<"(${ir[installed.orvenka]} - ${ir[installed.label]}) / 1000000")"
printf "  %-34s %10.1f\n" "Orvenka's own cost over label, large" "$(bc -l <<<"(${ir[large.orvenka]} - ${ir[large.label]}) / 1000000")"
echo "  (profiles: $profiles/*.out; callgrind_annotate --inclusive=yes FILE)"
