#!/usr/bin/env bash
# Checks of the desktop integration, run by CTest:
#   validate.sh metadata DESKTOP_FILE METAINFO_FILE
#   validate.sh install BUILD_DIR CONFIG BINDIR DATADIR MODULEDIR
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

need() { command -v "$1" >/dev/null || fail "$1 is not installed"; }

# desktop-file-validate exits 0 on warnings; a warning is a fault in a file we write ourselves.
validate_desktop() {
    need desktop-file-validate
    local out
    out=$(desktop-file-validate "$1" 2>&1) || { echo "$out"; fail "desktop-file-validate rejects $1"; }
    if [ -n "$out" ]; then echo "$out"; fi
    if grep -q -e 'error:' -e 'warning:' <<<"$out"; then fail "desktop-file-validate warns about $1"; fi
}

# Errors and warnings fail; infos and pedantic hints (our id has capitals by choice) are shown only.
validate_metainfo() {
    need appstreamcli
    appstreamcli validate --no-net --pedantic "$1" || fail "appstreamcli rejects $1"
}

desktop_key() { sed -n "s/^$2=//p" "$1" | head -n 1; }

check_metadata() {
    validate_desktop "$1"
    validate_metainfo "$2"
}

check_install() {
    local build=$1 config=$2 bindir=$3 datadir=$4 moduledir=$5
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    cmake --install "$build" --config "$config" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

    local bin="$prefix/$bindir/orvenka"
    local desktop="$prefix/$datadir/applications/org.example.Orvenka.desktop"
    local icon="$prefix/$datadir/icons/hicolor/scalable/apps/org.example.Orvenka.svg"
    local metainfo="$prefix/$datadir/metainfo/org.example.Orvenka.metainfo.xml"
    [ -x "$bin" ] || fail "$bin is missing or not executable"
    # "Tisk…" loads the print module from MODULEDIR, relative to the folder above the program's.
    local print_module="$prefix/$bindir/../$moduledir/orvenka_print.so"
    [ -s "$print_module" ] || fail "$print_module is missing or empty"
    for file in "$desktop" "$icon" "$metainfo"; do
        [ -s "$file" ] || fail "$file is missing or empty"
    done

    # The launcher must find what was installed beside it.
    [ "$(desktop_key "$desktop" Exec)" = "$(basename "$bin")" ] || fail "Exec does not name the installed binary"
    [ "$(desktop_key "$desktop" Icon).svg" = "$(basename "$icon")" ] || fail "Icon does not name the installed icon"
    grep -q '<svg' "$icon" || fail "$icon is not an SVG image"
    validate_desktop "$desktop"
    # Checks the installed tree as a software centre reads it, the launchable's desktop file included.
    need appstreamcli
    appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"
    echo "installed and consistent: $bin, $desktop, $icon, $metainfo"
}

case "${1:-}" in
    metadata) [ $# -eq 3 ] || fail "usage: $0 metadata DESKTOP METAINFO"; check_metadata "$2" "$3" ;;
    install) [ $# -eq 6 ] || fail "usage: $0 install BUILD_DIR CONFIG BINDIR DATADIR MODULEDIR"; check_install "$2" "$3" "$4" "$5" "$6" ;;
    *) fail "usage: $0 metadata|install ..." ;;
esac
