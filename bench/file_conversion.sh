#!/usr/bin/env bash
# Whole-file conversion beside iconv and ICU's uconv: a 50 MB and a 1 GB Windows-1250 file (made in
# /tmp and deleted afterwards) turned into UTF-8, with wall time and peak resident set of each. Prints
# figures; it is no test and sets no limit.
# Usage: bench/file_conversion.sh [SIZES_IN_MB...]   (50 1024 unless told); ORVENKA_BUILD_DIR=build
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build=${ORVENKA_BUILD_DIR:-$here/build}
orvenka=$build/ui/orvenka
[[ -x $orvenka ]] || { echo "build the program first: cmake --build $build --target orvenka"; exit 1; }
sizes=("$@")
((${#sizes[@]})) || sizes=(50 1024)

missing=()
command -v uconv >/dev/null || missing+=(icu-devtools)
command -v iconv >/dev/null || missing+=(libc-bin)
[[ -x /usr/bin/time ]] || missing+=(time)
if ((${#missing[@]})); then
    sudo=""
    if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d /tmp/orvenka-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
# The program with no display, as from a terminal.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# One MiB of Czech text in Windows-1250, repeated to the size wanted.
make_file() # MB FILE
{
    local block=$work/block.txt
    [[ -s $block ]] || python3 -c '
import sys
line = "Příliš žluťoučký kůň úpěl ďábelské ódy; v Ústí nad Labem čekají na řeku Ohři. {}\r\n"
text = "".join(line.format(i) for i in range(20000)).encode("cp1250")
sys.stdout.buffer.write(text[:1 << 20])' >"$block"
    : >"$2"
    for ((i = 0; i < $1; i++)); do cat "$block"; done >"$2"
}

# measure NAME OUTPUT COMMAND...: prints seconds and peak RSS, then deletes OUTPUT.
measure()
{
    local name=$1 output=$2 seconds kib
    shift 2
    sync
    /usr/bin/time -o "$work/time" -f '%e %M' "$@" >/dev/null 2>"$work/stderr" ||
        { echo "$name failed: $(head -c 300 "$work/stderr")"; return 1; }
    read -r seconds kib <"$work/time"
    printf '%-34s %8.2f s %9.1f MiB\n' "$name" "$seconds" "$(bc <<<"scale=1; $kib / 1024")"
    eval "t_${name//[^a-z0-9]/_}=$seconds"
    rm -f "$output"
}

for mb in "${sizes[@]}"; do
    input=$work/input-$mb.txt
    make_file "$mb" "$input"
    echo "== $mb MiB of Windows-1250 to UTF-8 ($(stat -c %s "$input") bytes)"
    mkdir -p "$work/out"
    measure "iconv" "$work/out/iconv.txt" sh -c "iconv -f WINDOWS-1250 -t UTF-8 '$input' >'$work/out/iconv.txt'"
    measure "uconv" "$work/out/uconv.txt" sh -c "uconv -f windows-1250 -t UTF-8 '$input' >'$work/out/uconv.txt'"
    measure "orvenka detect" /dev/null "$orvenka" --detect "$input"
    measure "orvenka convert" "$work/out/input-$mb.txt" "$orvenka" --convert --output-dir "$work/out" "$input"
    printf 'detection / iconv %.2f; conversion (less detection) / iconv %.2f; whole command / iconv %.2f\n' \
        "$(bc -l <<<"$t_orvenka_detect / $t_iconv")" \
        "$(bc -l <<<"($t_orvenka_convert - $t_orvenka_detect) / $t_iconv")" \
        "$(bc -l <<<"$t_orvenka_convert / $t_iconv")"
    rm -f "$input"
done
