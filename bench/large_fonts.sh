# Sourced by the benchmarks. large_font_config BUILD CONFIG WORK prints the FONTCONFIG_FILE of the
# large font set: CONFIG when given, else the installed fonts plus fonts-noto-extra (about 1,300
# families more), fetched once with apt-get download into BUILD/bench-fonts, outside the system's
# font folders and not installed. Its cache is built here, so that no measured run scans font files.
large_font_config() {
  local build=$1 config=$2 work=$3
  local fonts=$build/bench-fonts package=fonts-noto-extra
  if [[ -z "$config" ]]; then
    if [[ ! -f "$fonts/$package.unpacked" ]]; then
      echo "Fetching $package for the large font set into $fonts" >&2
      rm -rf "$fonts"
      mkdir -p "$fonts"
      (cd "$work" && { apt-get download "$package" >/dev/null 2>&1 ||
        { apt-get update -qq && apt-get download "$package" >/dev/null; }; }) || return 1
      dpkg-deb -x "$work"/"$package"_*.deb "$fonts" || return 1
      rm -f "$work"/"$package"_*.deb
      touch "$fonts/$package.unpacked"
    fi
    config=$fonts/fonts.conf
    cat >"$config" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$fonts/cache</cachedir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <dir>$fonts/usr/share/fonts</dir>
</fontconfig>
CONF
  fi
  [[ -f "$config" ]] || return 1
  FONTCONFIG_FILE=$config fc-cache >/dev/null 2>&1 || true
  echo "$config"
}
