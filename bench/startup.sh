#!/usr/bin/env bash
# Start-up benchmark: Orvenka against bare_window (QApplication with an empty QMainWindow), round by
# round under an Xvfb of its own, first with the installed fonts and then with a much larger font set.
# Usage: bench/startup.sh [ROUNDS] [FONTCONFIG_FILE]
#   ROUNDS           rounds per font set, at least 11 (default 15)
#   FONTCONFIG_FILE  the large font set; without it the Noto core fonts are fetched once with
#                    apt-get download into BUILD/bench-fonts, outside the system's font folders
# Expects a finished build in BUILD: $ORVENKA_BUILD_DIR, default build/ (scripts/bench makes it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rounds=${1:-15}
large_config=${2:-}
build=${ORVENKA_BUILD_DIR:-$here/build}
orvenka=$build/ui/orvenka
bare=$build/bench/bare_window
probe=$build/bench/startup_probe

die() { echo "startup.sh: $*" >&2; exit 1; }
[[ "$rounds" =~ ^[0-9]+$ ]] && ((rounds >= 11)) || die "ROUNDS must be a number of at least 11"
for f in "$orvenka" "$bare" "$probe"; do [[ -x "$f" ]] || die "$f is missing; build first (scripts/bench does)"; done
command -v Xvfb >/dev/null || die "Xvfb is missing (apt-get install xvfb)"
command -v fc-cache >/dev/null || die "fc-cache is missing (apt-get install fontconfig)"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The large set: everything installed plus a folder of extra families, with caches built beforehand
# so that no run pays for scanning font files.
if [[ -z "$large_config" ]]; then
  fonts=$build/bench-fonts
  if [[ ! -d "$fonts/usr/share/fonts" ]]; then
    echo "Fetching fonts-noto-core for the large font set into $fonts"
    mkdir -p "$fonts"
    (cd "$work" && { apt-get download fonts-noto-core >/dev/null 2>&1 ||
      { apt-get update -qq && apt-get download fonts-noto-core >/dev/null; }; })
    dpkg-deb -x "$work"/fonts-noto-core_*.deb "$fonts"
  fi
  large_config=$fonts/fonts.conf
  cat >"$large_config" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$fonts/cache</cachedir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <dir>$fonts/usr/share/fonts</dir>
</fontconfig>
EOF
fi
[[ -f "$large_config" ]] || die "no font configuration $large_config"
FONTCONFIG_FILE=$large_config fc-cache >/dev/null 2>&1 || true

Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp -br 7>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || die "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb

# measure PROGRAM OUTPUT: one probe run, its figures appended to OUTPUT.
measure() {
  "$probe" "$1" >>"$2" || die "the probe failed on $1"
}

# run_set LABEL: warms both programs up once, then ROUNDS rounds, alternating which goes first.
run_set() {
  local label=$1 round
  measure "$orvenka" /dev/null
  measure "$bare" /dev/null
  for ((round = 1; round <= rounds; round++)); do
    if ((round % 2)); then
      measure "$orvenka" "$work/$label.orvenka"
      measure "$bare" "$work/$label.bare"
    else
      measure "$bare" "$work/$label.bare"
      measure "$orvenka" "$work/$label.orvenka"
    fi
  done
}

# report LABEL TITLE: medians, extremes and the median of the per-round ratios.
report() {
  echo
  echo "$2"
  paste -d' ' "$work/$1.orvenka" "$work/$1.bare" | awk '
    function value(field) { sub(/^[a-z_]+=/, "", field); return field + 0 }
    function median(a, n,    i, j, t, b) {
      for (i = 1; i <= n; i++) b[i] = a[i]
      for (i = 2; i <= n; i++) for (j = i; j > 1 && b[j - 1] > b[j]; j--) { t = b[j]; b[j] = b[j - 1]; b[j - 1] = t }
      return n % 2 ? b[(n + 1) / 2] : (b[n / 2] + b[n / 2 + 1]) / 2
    }
    function least(a, n,    i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] < m) m = a[i]; return m }
    function most(a, n,    i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] > m) m = a[i]; return m }
    {
      n++
      for (k = 1; k <= 3; k++) {
        o[k, n] = value($k); b[k, n] = value($(k + 3))
        if (k == 3) { o[k, n] /= 1024; b[k, n] /= 1024 }
      }
    }
    END {
      name[1] = "time to window (ms)"; name[2] = "time to content (ms)"; name[3] = "peak RSS (MiB)"
      printf "  %-21s %30s   %30s   %s\n", "", "orvenka: median  min   max", "bare_window: median  min   max", "ratio"
      for (k = 1; k <= 3; k++) {
        for (i = 1; i <= n; i++) { x[i] = o[k, i]; y[i] = b[k, i]; r[i] = o[k, i] / b[k, i] }
        printf "  %-21s %19.1f %5.1f %5.1f   %19.1f %5.1f %5.1f   %5.2f\n", name[k],
          median(x, n), least(x, n), most(x, n), median(y, n), least(y, n), most(y, n), median(r, n)
      }
      printf "  (%d rounds; ratio: median of the per-round ratios orvenka / bare_window)\n", n
    }'
}

families() { fc-list : family | sort -u | wc -l; }
small_families=$(families)
large_families=$(FONTCONFIG_FILE=$large_config families)

echo "Start-up benchmark, $rounds rounds per font set, Xvfb $DISPLAY, $(nproc) cores"
unset FONTCONFIG_FILE
run_set installed
export FONTCONFIG_FILE=$large_config
run_set large
unset FONTCONFIG_FILE

report installed "Installed fonts ($small_families fontconfig families):"
report large "Large font set ($large_families fontconfig families, $large_config):"

# Growth with the number of fonts: large-set median over installed-set median, per program.
echo
echo "Growth from the installed fonts to the large set (median large / median installed):"
for program in orvenka bare; do
  paste -d' ' "$work/installed.$program" "$work/large.$program" | awk -v name="$program" '
    function value(field) { sub(/^[a-z_]+=/, "", field); return field + 0 }
    function median(a, n,    i, j, t, b) {
      for (i = 1; i <= n; i++) b[i] = a[i]
      for (i = 2; i <= n; i++) for (j = i; j > 1 && b[j - 1] > b[j]; j--) { t = b[j]; b[j] = b[j - 1]; b[j - 1] = t }
      return n % 2 ? b[(n + 1) / 2] : (b[n / 2] + b[n / 2 + 1]) / 2
    }
    { n++; for (k = 1; k <= 3; k++) { s[k, n] = value($k); l[k, n] = value($(k + 3)) } }
    END {
      for (k = 1; k <= 3; k++) { for (i = 1; i <= n; i++) { x[i] = s[k, i]; y[i] = l[k, i] } m[k] = median(y, n) / median(x, n) }
      printf "  %-12s window x%.2f   content x%.2f   peak RSS x%.2f\n", (name == "bare" ? "bare_window" : name), m[1], m[2], m[3]
    }'
done
