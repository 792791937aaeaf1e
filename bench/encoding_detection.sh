#!/usr/bin/env bash
# Encoding benchmark: the tests' corpus of whole files (tests/catalogue/make_encoding_corpus.py)
# detected and converted back to UTF-8 by Orvenka, by `enca -L cs` and by `uchardet` with iconv, as
# the share of files that come back exactly; then a 50 MB Windows-1250 file (and the same text in
# UTF-8) detected and converted by Orvenka beside `iconv -f cp1250 -t utf-8`, in processor seconds.
# Usage: bench/encoding_detection.sh   (expects encoding_files built in $ORVENKA_BUILD_DIR, default build/)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORVENKA_BUILD_DIR:-$here/build}"
tool="$build/bench/encoding_files"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$here/tests/catalogue/make_encoding_corpus.py" "$work/corpus"
total=$(wc -l < "$work/corpus/expected.tsv")

ours=$("$tool" "$work/corpus" | tail -n 1 | cut -f2 | cut -d' ' -f1)

enca_right=0
uchardet_right=0
while IFS=$'\t' read -r name _ original; do
  file="$work/corpus/files/$name"
  if enca -L cs -x UTF-8 < "$file" > "$work/out" 2>/dev/null && cmp -s "$work/out" "$work/corpus/originals/$original"; then
    enca_right=$((enca_right + 1))
  fi
  charset=$(uchardet "$file" 2>/dev/null || true)
  if [[ -n $charset && $charset != unknown ]] && iconv -f "$charset" -t UTF-8 "$file" > "$work/out" 2>/dev/null &&
     cmp -s "$work/out" "$work/corpus/originals/$original"; then
    uchardet_right=$((uchardet_right + 1))
  fi
done < "$work/corpus/expected.tsv"

share() { awk -v r="$1" -v t="$2" 'BEGIN { printf "%d of %d files\t%.1f %%", r, t, 100 * r / t }'; }
echo "Files that come back exactly (corpus of $total files):"
printf '  %-22s %s\n' "orvenka" "$(share "$ours" "$total")" "enca -L cs" "$(share "$enca_right" "$total")" \
  "uchardet + iconv" "$(share "$uchardet_right" "$total")"

# 50 MB of the corpus's plain texts in Windows-1250, and the same in UTF-8.
python3 - "$work" <<'PY'
import glob, sys
work = sys.argv[1]
text = "".join(open(f, encoding="utf-8").read() for f in sorted(glob.glob(work + "/corpus/originals/[cs][sk]-text-*")))
data = text.encode("cp1250")
with open(work + "/large-1250.txt", "wb") as out, open(work + "/large-utf8.txt", "wb") as utf8:
    written = 0
    while written < 50 * 1024 * 1024:
        out.write(data)
        utf8.write(text.encode("utf-8"))
        written += len(data)
PY
seconds() { local TIMEFORMAT=%U+%S; { time "$@" > /dev/null 2>&1; } 2>&1 | tail -n 1 | bc; }
iconv_time=$(seconds iconv -f cp1250 -t utf-8 "$work/large-1250.txt")
uconv_time=$(seconds uconv -f windows-1250 -t utf-8 "$work/large-1250.txt")
enca_time=$(seconds enca -L cs "$work/large-1250.txt")
uchardet_time=$(seconds uchardet "$work/large-1250.txt")
read -r _ detect_1250 _ < <("$tool" --time "$work/large-1250.txt" | grep detection)
read -r _ convert_1250 _ < <("$tool" --time "$work/large-1250.txt" | grep conversion)
read -r _ detect_utf8 _ < <("$tool" --time "$work/large-utf8.txt" | grep detection)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f ×", a / b }'; }
echo "50 MB of Windows-1250 text, processor seconds (iconv's conversion is the unit):"
printf '  %-44s %6.3f s\n' "iconv -f cp1250 -t utf-8 (conversion)" "$iconv_time" \
  "uconv -f windows-1250 -t utf-8 (conversion)" "$uconv_time" \
  "enca -L cs (detection of the start)" "$enca_time" "uchardet (detection)" "$uchardet_time"
printf '  %-44s %6.3f s  %s (goal ≤ 1.5 ×)\n' "orvenka conversion" "$convert_1250" "$(ratio "$convert_1250" "$iconv_time")"
printf '  %-44s %6.3f s  %s (goal ≤ 2 ×)\n' "orvenka detection, the whole file" "$detect_1250" "$(ratio "$detect_1250" "$iconv_time")"
printf '  %-44s %6.3f s  %s\n' "orvenka detection, the same text in UTF-8" "$detect_utf8" "$(ratio "$detect_utf8" "$iconv_time")"
