#!/usr/bin/env bash
# The command line of the real binary, with no display: exit statuses, the bytes of --stdout, the
# files written, and the messages in English and in Czech.
# Usage: command_line.sh PATH_TO_ORVENKA
set -uo pipefail
orvenka=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LC_MESSAGES
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS DESCRIPTION COMMAND...: runs the command, its output in out and err.
expect()
{
    local want=$1 what=$2 got
    shift 2
    timeout 20 "$@" >out 2>err
    got=$?
    if ((got != want)); then
        fail "$what: exit $got, wanted $want (stderr: $(head -c 300 err))"
    fi
}

contains() { grep -qF -- "$2" "$1" || fail "$1 lacks '$2': $(head -c 300 "$1")"; }

printf 'Plain text, line one\r\nLine two\r\n' >plain.txt
# "Příliš žluťoučký kůň úpěl ďábelské ódy" in Windows-1250.
printf 'P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2 \xfap\xecl \xef\xe1belsk\xe9 \xf3dy\r\n' >czech.txt
# Czech text in UTF-8 with an arrow and a euro sign, which ISO-8859-2 and CP852 lack.
printf 'P\xc5\x99\xc3\xadli\xc5\xa1 \xc5\xbelu\xc5\xa5ou\xc4\x8dk\xc3\xbd k\xc5\xaf\xc5\x88 \xe2\x86\x92 \xc3\xbap\xc4\x9bl za 5 \xe2\x82\xac\n' >arrows.txt
mkfifo pipe.txt

expect 0 "--help" "$orvenka" --help
contains out "--detect"
contains out "--convert"
contains out "--in-place"
expect 0 "--help in Czech" env LC_ALL=cs_CZ.UTF-8 "$orvenka" --help
contains out "Použití"

expect 0 "--detect an ASCII file" "$orvenka" --detect plain.txt
contains out "plain.txt	US-ASCII"
expect 0 "--detect a Windows-1250 file" "$orvenka" --detect czech.txt
contains out "czech.txt	windows-1250"

expect 0 "--convert --stdout" "$orvenka" --convert --stdout plain.txt
cmp -s out plain.txt || fail "--stdout wrote other bytes than the text"
[[ ! -s err ]] || fail "--stdout said something: $(cat err)"
expect 0 "--convert --stdout of Windows-1250" "$orvenka" --convert --stdout czech.txt
iconv -f WINDOWS-1250 -t UTF-8 czech.txt >czech.iconv
cmp -s out czech.iconv || fail "--stdout of Windows-1250 differs from iconv's UTF-8"

expect 0 "--convert next to the original" "$orvenka" --convert czech.txt
cmp -s czech.utf8.txt czech.iconv || fail "czech.utf8.txt differs from iconv's UTF-8"
contains out "czech.utf8.txt"

expect 2 "--convert over an existing output" "$orvenka" --convert czech.txt
contains err "exists already"
expect 2 "--convert over an existing output in Czech" env LC_ALL= LANG=cs_CZ.UTF-8 "$orvenka" --convert czech.txt
contains err "už existuje"

mkdir out-dir
expect 0 "--convert --output-dir" "$orvenka" --convert --to KEYBCS2 --output-dir out-dir czech.txt
iconv -f WINDOWS-1250 -t UTF-8 czech.txt | cstocs utf8 kam >czech.kam 2>/dev/null ||
    fail "cstocs is missing"
cmp -s out-dir/czech.txt czech.kam || fail "out-dir/czech.txt differs from cstocs' Kamenický"

cp plain.txt inplace.txt
expect 0 "--convert --in-place" "$orvenka" --convert --in-place inplace.txt
cmp -s inplace.txt.orig plain.txt || fail "--in-place did not keep the original as .orig"
expect 2 "--convert --in-place over an existing .orig" "$orvenka" --convert --in-place inplace.txt

expect 1 "a target that lacks characters" "$orvenka" --convert --to ISO-8859-2 arrows.txt
contains err "arrows.txt"
contains err "U+2192"
[[ ! -e arrows.iso8859-2.txt ]] || fail "a file with characters the target lacks was written"
expect 1 "a target that lacks characters, in Czech" env LC_ALL= LC_MESSAGES=cs_CZ.UTF-8 "$orvenka" --convert \
    --to ISO-8859-2 arrows.txt
contains err "cílové kódování nemá"
expect 1 "--stdout with a target that lacks characters" "$orvenka" --convert --stdout --to IBM852 arrows.txt
[[ ! -s out ]] || fail "--stdout wrote part of a file that did not convert"

expect 2 "a missing file among good ones" "$orvenka" --convert --to UTF-16LE missing.txt plain.txt
contains err "missing.txt"
contains err "File not found"
[[ -s plain.utf16le.txt ]] || fail "the good file was not converted beside the missing one"
expect 2 "a FIFO is not waited on" "$orvenka" --detect pipe.txt
contains err "File access denied"

expect 2 "--convert without files" "$orvenka" --convert
contains err "usage"
expect 2 "--stdout with two files" "$orvenka" --convert --stdout plain.txt czech.txt
expect 2 "an unknown encoding" "$orvenka" --convert --to EBCDIC plain.txt
contains err "unknown encoding: EBCDIC"
expect 2 "an unknown encoding in Czech" env LC_ALL=cs_CZ.UTF-8 "$orvenka" --convert --to EBCDIC plain.txt
contains err "neznámé kódování: EBCDIC"
expect 2 "two destinations" "$orvenka" --convert --stdout --in-place plain.txt
expect 2 "a missing output folder" "$orvenka" --convert --output-dir nowhere plain.txt

if ((failures)); then
    echo "$failures checks failed"
    exit 1
fi
echo "command line: every check passed"
