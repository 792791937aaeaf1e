#!/usr/bin/env bash
# CI, after the tests: builds the Debian package, checks it with lintian, installs it on this machine,
# runs the installed program under Xvfb, validates its installed desktop files, and purges it again,
# checking that none of its files stay behind. Needs root (or sudo) for apt-get.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi

scripts/package
deb=$(ls build/orvenka_*_amd64.deb)
# The end-to-end tests' X client, from the working build; a checkout that has none configures it for
# that one target only.
if [[ ! -f build/CMakeCache.txt ]]; then
  source scripts/compiler_cache.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${COMPILER_CACHE[@]}" >/dev/null
fi
cmake --build build -j"$(nproc)" --target xtool >/dev/null

echo "== lintian $deb"
# Errors and warnings fail; infos and pedantic hints are shown only.
lintian -I --fail-on error,warning "$deb"

# From here on the package is on the machine: it leaves again however the checks end.
installed=""
files_list=$(mktemp)
purge() {
  if [[ -n "$installed" ]]; then
    echo "purging orvenka after a failure" >&2
    DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq orvenka >/dev/null || true
    installed=""
  fi
  rm -f "$files_list"
}
trap purge EXIT

echo "== apt-get install ./$deb"
installed=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb" >/dev/null
dpkg-query -W -f='${Status} ${Version}\n' orvenka
dpkg -L orvenka | sort >"$files_list"

fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -x /usr/bin/orvenka ]] || fail "/usr/bin/orvenka is missing"
for file in /usr/share/icons/hicolor/scalable/apps/org.example.Orvenka.svg \
  /usr/share/applications/org.example.Orvenka.desktop /usr/share/metainfo/org.example.Orvenka.metainfo.xml \
  /usr/share/man/man1/orvenka.1.gz /usr/share/doc/orvenka/copyright /usr/share/doc/orvenka/changelog.Debian.gz \
  "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/orvenka/orvenka_print.so"; do
  grep -qxF "$file" "$files_list" || fail "the package does not own $file"
  [[ -s "$file" ]] || fail "$file is missing or empty"
done

echo "== validating the installed desktop entry and metadata"
out=$(desktop-file-validate /usr/share/applications/org.example.Orvenka.desktop 2>&1) || { echo "$out"; fail "desktop-file-validate"; }
[[ -z "$out" ]] || { echo "$out"; fail "desktop-file-validate warns"; }
appstreamcli validate --no-net /usr/share/metainfo/org.example.Orvenka.metainfo.xml

echo "== running /usr/bin/orvenka under Xvfb"
# The end-to-end tests' X server and helpers, with the installed binary; their clean-up runs before the purge.
# shellcheck source=tests/e2e/lib.sh
source tests/e2e/lib.sh /usr/bin/orvenka "$root/build/tests/e2e/xtool" "$root/build/package-artefacts"
on_exit() {
  local rc=$?
  cleanup
  purge
  exit "$rc"
}
trap on_exit EXIT
start_x
mkdir "$WORK/fresh"
start_app "$WORK/fresh"
"$XTOOL" screenshot "$WID" "$ARTEFACTS/installed-window.png"
[[ ! -e "$WORK/fresh/lumor.ini" ]] || fail "lumor.ini was written before the window closed"
close_app
[[ -s "$WORK/fresh/lumor.ini" ]] || fail "closing the installed program did not write lumor.ini in its working folder"
grep -q $'^\\[Hlavni\\]\r$' "$WORK/fresh/lumor.ini" || fail "lumor.ini does not start like the settings file"
stop_x

echo "== apt-get purge orvenka"
installed=""
DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq orvenka >/dev/null
if dpkg-query -W -f='${Status}\n' orvenka 2>/dev/null | grep -q installed; then fail "orvenka is still installed"; fi
left=()
while read -r path; do
  [[ -e "$path" || -L "$path" ]] || continue
  # Directories other packages own too (/usr, /usr/share/man/man1, …) stay; the package's own go.
  [[ -d "$path" && ! -L "$path" ]] && dpkg -S "$path" >/dev/null 2>&1 && continue
  left+=("$path")
done <"$files_list"
((${#left[@]} == 0)) || fail "left behind after purging: ${left[*]}"
echo "package built, lintian-clean, installed, run and purged: $deb"
