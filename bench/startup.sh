#!/usr/bin/env bash
# Start-up benchmark: Orvenka against two references shown at Orvenka's window size, bare_window (an
# empty QMainWindow) and label_window (a QMainWindow with one QLabel of Czech text, the floor for any
# program that draws text), round by round under an Xvfb and a session bus of its own, first with the
# installed fonts and then with a much larger font set.
# Usage: bench/startup.sh [ROUNDS] [FONTCONFIG_FILE]
#   ROUNDS           rounds per font set, at least 11 (default 15)
#   FONTCONFIG_FILE  the large font set; without it fonts-noto-extra (about 1,500 families) is fetched
#                    once with apt-get download into BUILD/bench-fonts, outside the system's font folders
#        bench/startup.sh --large-settings [ROUNDS]
#   Orvenka started beside a 50 MB lumor.ini of "Font = Arial" and "Font = Tinos" lines, one after the
#   other, against Orvenka started without one, ROUNDS rounds (at least 3, default 5).
# Expects a finished build in BUILD: $ORVENKA_BUILD_DIR, default build/ (scripts/bench makes it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
mode=fonts
if [[ ${1:-} == --large-settings ]]; then
  mode=settings
  shift
fi
if [[ $mode == settings ]]; then least_rounds=3; rounds=${1:-5}; else least_rounds=11; rounds=${1:-15}; fi
large_config=${2:-}
build=${ORVENKA_BUILD_DIR:-$here/build}
orvenka=$build/ui/orvenka
bare=$build/bench/bare_window
label=$build/bench/label_window
probe=$build/bench/startup_probe

die() { echo "startup.sh: $*" >&2; exit 1; }
[[ "$rounds" =~ ^[0-9]+$ ]] && ((rounds >= least_rounds)) || die "ROUNDS must be a number of at least $least_rounds"
for f in "$orvenka" "$bare" "$label" "$probe"; do [[ -x "$f" ]] || die "$f is missing; build first (scripts/bench does)"; done
command -v Xvfb >/dev/null || die "Xvfb is missing (apt-get install xvfb)"
command -v fc-cache >/dev/null || die "fc-cache is missing (apt-get install fontconfig)"

work=$(mktemp -d)
xvfb_pid=""
bus_pid=""
cleanup() {
  [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/bench/large_fonts.sh"
if [[ $mode == fonts ]]; then
  large_config=$(large_font_config "$build" "$large_config" "$work") || die "no large font set"
fi

# -noreset: the server would reset after each round's last client, and refuse the next probe meanwhile.
Xvfb -displayfd 7 -noreset -screen 0 1280x1024x24 -nolisten tcp -br 7>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || die "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb

# A session bus of its own, as every desktop session has one: without it each program's first
# accessibility check has libdbus try to autolaunch a bus, forking and trying dbus-launch in every
# PATH folder, which is no part of any program's start-up.
if command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --nofork --print-address=8 8>"$work/bus" 2>/dev/null &
  bus_pid=$!
  for _ in $(seq 200); do [[ -s "$work/bus" ]] && break; sleep 0.05; done
  [[ -s "$work/bus" ]] || die "dbus-daemon did not start"
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
else
  echo "dbus-daemon is missing: the programs run without a session bus (apt-get install dbus-daemon)"
fi

# measure OUTPUT PROGRAM [ARGUMENTS...]: one probe run, its line appended to OUTPUT.
measure() {
  local out=$1
  shift
  "$probe" "$@" >>"$out" || die "the probe failed on $*"
}

# The reference shows its empty window at Orvenka's size, so that both fill and hand over as many
# pixels for their first frame; a default QMainWindow is 200 x 100.
measure "$work/size" "$orvenka"
size=$(sed -n 's/.* window=\([0-9]*\)x\([0-9]*\).*/\1 \2/p' "$work/size")
[[ -n "$size" ]] || die "no window size from the probe"
read -r width height <<<"$size"
bare_command=("$bare" "$width" "$height")
label_command=("$label" "$width" "$height")

# run_set SET: warms the three programs up once, then ROUNDS rounds, each in another order.
run_set() {
  local set=$1 round
  measure /dev/null "$orvenka"
  measure /dev/null "${bare_command[@]}"
  measure /dev/null "${label_command[@]}"
  for ((round = 1; round <= rounds; round++)); do
    case $((round % 3)) in
    1)
      measure "$work/$set.orvenka" "$orvenka"
      measure "$work/$set.bare" "${bare_command[@]}"
      measure "$work/$set.label" "${label_command[@]}"
      ;;
    2)
      measure "$work/$set.label" "${label_command[@]}"
      measure "$work/$set.orvenka" "$orvenka"
      measure "$work/$set.bare" "${bare_command[@]}"
      ;;
    0)
      measure "$work/$set.bare" "${bare_command[@]}"
      measure "$work/$set.label" "${label_command[@]}"
      measure "$work/$set.orvenka" "$orvenka"
      ;;
    esac
  done
}

# The awk helpers shared by the reports: a field of a probe line by name, and the median.
awk_lib='
  function field(line, name,    n, i, parts, kv) {
    n = split(line, parts, " ")
    for (i = 1; i <= n; i++) { split(parts[i], kv, "="); if (kv[1] == name) return kv[2] + 0 }
    return 0
  }
  function median(a, n,    i, j, t, b) {
    for (i = 1; i <= n; i++) b[i] = a[i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && b[j - 1] > b[j]; j--) { t = b[j]; b[j] = b[j - 1]; b[j - 1] = t }
    return n % 2 ? b[(n + 1) / 2] : (b[n / 2] + b[n / 2 + 1]) / 2
  }
  function least(a, n,    i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] < m) m = a[i]; return m }
  function most(a, n,    i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] > m) m = a[i]; return m }
  BEGIN { key[1] = "map_ms"; key[2] = "content_ms"; key[3] = "peak_rss_kib"; scale[1] = 1; scale[2] = 1; scale[3] = 1024 }
'

# The large settings file: the probe links it into each run's fresh folder as lumor.ini.
if [[ $mode == settings ]]; then
  large_ini=$work/large.ini
  line_bytes=14 # "Font = Arial" or "Font = Tinos", and CR LF
  count=$((50 * 1000 * 1000 / line_bytes / 2 * 2))
  # Two names in turn: a reader that looked a name up whenever it differed from the last one would
  # look up every line.
  (yes $'Font = Arial\r\nFont = Tinos\r' || true) | head -c $((count * line_bytes)) >"$large_ini"
  size_mb=$(($(stat -c %s "$large_ini") / 1000000))
  echo "Large settings benchmark: $rounds rounds, Xvfb $DISPLAY, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "lumor.ini: $size_mb MB, $count lines of \"Font = Arial\" and \"Font = Tinos\" in turn"
  measure /dev/null "$orvenka"
  for ((round = 1; round <= rounds; round++)); do
    measure "$work/settings.large" --timeout 180000 --settings "$large_ini" "$orvenka"
    measure "$work/settings.none" "$orvenka"
  done
  echo
  awk "$awk_lib"'
    FNR == NR { n++; for (k = 1; k <= 3; k++) o[k, n] = field($0, key[k]) / scale[k]; next }
    { m++; for (k = 1; k <= 3; k++) b[k, m] = field($0, key[k]) / scale[k] }
    END {
      name[1] = "time to window (ms)"; name[2] = "time to content (ms)"; name[3] = "peak RSS (MiB)"
      printf "  %-21s %28s   %30s\n", "", "50 MB lumor.ini: median   min   max", "no lumor.ini: median   min   max"
      for (k = 1; k <= 3; k++) {
        for (i = 1; i <= n; i++) x[i] = o[k, i]
        for (i = 1; i <= m; i++) y[i] = b[k, i]
        printf "  %-21s %17.1f %6.1f %6.1f   %20.1f %5.1f %5.1f\n", name[k],
          median(x, n), least(x, n), most(x, n), median(y, m), least(y, m), most(y, m)
      }
      printf "  (%d rounds each, alternating; load average now %s)\n", n, load
    }' load="$(cut -d' ' -f1-3 /proc/loadavg)" "$work/settings.large" "$work/settings.none"
  exit 0
fi

# report SET TITLE: each program's median, minimum and maximum, and Orvenka's ratios to both references
# (the median of the per-round ratios; the three programs of a round ran one after another).
report() {
  echo
  echo "$2"
  awk "$awk_lib"'
    FNR == 1 { p++ }
    { n[p]++; for (k = 1; k <= 3; k++) v[p, k, n[p]] = field($0, key[k]) / scale[k] }
    END {
      name[1] = "time to window (ms)"; name[2] = "time to content (ms)"; name[3] = "peak RSS (MiB)"
      printf "  %-21s %21s  %21s  %21s   %s\n", "", "orvenka: med min max", "label_window: med min max",
        "bare_window: med min max", "orvenka / label  / bare"
      for (k = 1; k <= 3; k++) {
        line = sprintf("  %-21s", name[k])
        for (q = 1; q <= 3; q++) {
          for (i = 1; i <= n[q]; i++) x[i] = v[q, k, i]
          line = line sprintf(" %11.1f %4.0f %4.0f  ", median(x, n[q]), least(x, n[q]), most(x, n[q]))
        }
        for (q = 2; q <= 3; q++) {
          for (i = 1; i <= n[1]; i++) r[i] = v[1, k, i] / v[q, k, i]
          line = line sprintf("  %6.2f", median(r, n[1]))
        }
        print line
      }
      printf "  (%d rounds; ratios: medians of the per-round ratios)\n", n[1]
    }' "$work/$1.orvenka" "$work/$1.label" "$work/$1.bare"
}

# growth PROGRAM: the large set's medians over the installed set's.
growth() {
  awk -v name="$1" "$awk_lib"'
    FNR == NR { n++; for (k = 1; k <= 3; k++) s[k, n] = field($0, key[k]); next }
    { m++; for (k = 1; k <= 3; k++) l[k, m] = field($0, key[k]) }
    END {
      for (k = 1; k <= 3; k++) {
        for (i = 1; i <= n; i++) x[i] = s[k, i]
        for (i = 1; i <= m; i++) y[i] = l[k, i]
        g[k] = median(y, m) / median(x, n)
      }
      printf "  %-12s time to window x%.2f   time to content x%.2f   peak RSS x%.2f\n", name, g[1], g[2], g[3]
    }' "$work/installed.$1" "$work/large.$1"
}

families() { fc-list : family | sort -u | wc -l; }
small_families=$(families)
large_families=$(FONTCONFIG_FILE=$large_config families)

echo "Start-up benchmark: $rounds rounds per font set, Xvfb $DISPLAY, $(nproc) cores, windows of ${width} x ${height}"
unset FONTCONFIG_FILE
run_set installed
export FONTCONFIG_FILE=$large_config
run_set large
unset FONTCONFIG_FILE

report installed "Installed fonts ($small_families fontconfig families):"
report large "Large font set ($large_families fontconfig families, $large_config):"
echo
echo "Growth from the installed fonts to the large set (median large / median installed):"
growth orvenka
growth label
growth bare
