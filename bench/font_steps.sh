#!/usr/bin/env bash
# Font-browsing benchmark: the fonts combo of Orvenka's window stepped through the families with the
# Down key, one family a step, against a reference that only sets a label's font family per step
# (bench/font_steps.cpp), with the installed fonts and with the large font set of bench/startup.sh.
# Usage: bench/font_steps.sh [STEPS] [FONTCONFIG_FILE]
#   CPU time per step: the median step of each run, the median of ROUNDS runs (default 5), the two
#   programs alternating; STEPS families from the list's first on (default 100).
#        bench/font_steps.sh --counts [STEPS] [FONTCONFIG_FILE]
#   instructions per step under callgrind: a run of 2 x STEPS less a run of STEPS, over STEPS (default 20),
#   so that start-up and the unmeasured first step drop out.
# FONTCONFIG_FILE names the large set; without it fonts-noto-extra is fetched as bench/startup.sh does.
# Both run on the offscreen platform in an empty working folder (no lumor.ini).
# Expects a finished build in $ORVENKA_BUILD_DIR, default build/ (scripts/bench makes it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
mode=times
if [[ ${1:-} == --counts ]]; then
  mode=counts
  shift
fi
steps=${1:-}
[[ -n "$steps" ]] || { if [[ $mode == counts ]]; then steps=20; else steps=100; fi; }
rounds=${ROUNDS:-5}
build=${ORVENKA_BUILD_DIR:-$here/build}
stepper=$build/bench/font_steps
die() { echo "font_steps.sh: $*" >&2; exit 1; }
[[ "$steps" =~ ^[0-9]+$ ]] && ((steps >= 1)) || die "STEPS must be a positive number"
[[ -x "$stepper" ]] || die "$stepper is missing; build first (scripts/bench does)"
command -v fc-cache >/dev/null || die "fc-cache is missing (apt-get install fontconfig)"
if [[ $mode == counts ]]; then
  command -v valgrind >/dev/null || die "valgrind is missing (apt-get install valgrind)"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/bench/large_fonts.sh"
large_config=$(large_font_config "$build" "${2:-}" "$work") || die "no large font set"
export QT_QPA_PLATFORM=offscreen

# run PROGRAM STEPS: one run's line.
run() { (cd "$work" && "$stepper" "$1" "$2" 2>/dev/null) || die "font_steps $1 failed"; }
# instructions PROGRAM STEPS: one run's instruction count under callgrind.
instructions() {
  (cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$stepper" "$1" "$2" 2>&1) |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
field() { sed -n "s/.*$1=\\([^ ]*\\).*/\\1/p"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
families() { fc-list : family | sort -u | wc -l; }

if [[ $mode == counts ]]; then
  echo "Font browsing in instructions (callgrind, offscreen; per Down step, over $steps steps; millions):"
  printf "  %-44s %10s %10s %10s\n" "" orvenka label "orvenka / label"
else
  echo "Font browsing in CPU time ($rounds runs of $steps steps each, offscreen, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)):"
  printf "  %-44s %10s %10s %10s\n" "" "orvenka ms" "label ms" "orvenka / label"
fi
for set in installed large; do
  if [[ $set == large ]]; then export FONTCONFIG_FILE=$large_config; else unset FONTCONFIG_FILE; fi
  title="$set fonts ($(families) fontconfig families)"
  if [[ $mode == counts ]]; then
    declare -A per_step=()
    for program in orvenka label; do
      one=$(instructions "$program" "$steps")
      two=$(instructions "$program" $((2 * steps)))
      [[ -n "$one" && -n "$two" ]] || die "no count for $program"
      per_step[$program]=$(awk -v a="$one" -v b="$two" -v n="$steps" 'BEGIN { printf "%.2f", (b - a) / n / 1e6 }')
    done
    printf "  %-44s %10s %10s %10.2f\n" "$title" "${per_step[orvenka]}" "${per_step[label]}" \
      "$(awk -v a="${per_step[orvenka]}" -v b="${per_step[label]}" 'BEGIN { print a / b }')"
  else
    : >"$work/orvenka" >"$work/label"
    run orvenka 1 >/dev/null # warms the font caches for both
    for ((round = 1; round <= rounds; round++)); do
      if ((round % 2)); then order=(orvenka label); else order=(label orvenka); fi
      for program in "${order[@]}"; do run "$program" "$steps" | field cpu_ms_median >>"$work/$program"; done
    done
    o=$(median <"$work/orvenka")
    l=$(median <"$work/label")
    printf "  %-44s %10.2f %10.2f %10.2f\n" "$title" "$o" "$l" "$(awk -v a="$o" -v b="$l" 'BEGIN { print a / b }')"
  fi
done
unset FONTCONFIG_FILE
