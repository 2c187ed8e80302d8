#!/usr/bin/env bash
# Builds the Debian package from the already built tree into a temporary folder, checks what it
# holds and declares, unpacks it there and runs the unpacked programs. Installs nothing.
#
# deb_test.sh CPACK BUILD_DIR VERSION APP_ID DEPENDENCY...
#   DEPENDENCY: a package name the Depends field must name (for the libraries the build linked).
set -euo pipefail

cpack=$1
build_dir=$2
version=$3
app_id=$4
shift 4
expected_depends=("$@")

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in dpkg-deb dpkg-shlibdeps readelf file; do
  if ! command -v "$tool" >/dev/null; then
    echo "deb_test.sh: $tool is missing (scripts/install-deps.sh installs dpkg-dev, binutils, file)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- The package, built as 'cmake --build build --target package' builds it, elsewhere. ----
if ! "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
deb="$work/out/quelin-center_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb"); cpack made:" >&2
  ls "$work/out" >&2
  exit 1
fi

# ---- What it holds: the programs, the desktop files, the manual pages and the udev rule. ----
contents=$(dpkg-deb -c "$deb")
expected_files=(
  "-rwxr-xr-x ./usr/bin/quelin-center"
  "-rwxr-xr-x ./usr/bin/quelinctl"
  "-rwxr-xr-x ./usr/bin/quelin-sim"
  "-rw-r--r-- ./usr/share/applications/$app_id.desktop"
  "-rw-r--r-- ./usr/share/metainfo/$app_id.metainfo.xml"
  "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  "-rw-r--r-- ./usr/share/man/man1/quelin-center.1.gz"
  "-rw-r--r-- ./usr/share/man/man1/quelinctl.1.gz"
  "-rw-r--r-- ./usr/share/man/man1/quelin-sim.1.gz"
  "-rw-r--r-- ./usr/lib/udev/rules.d/70-quelin-center.rules"
)
for size in 16 32 48 64 128 256; do
  expected_files+=("-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for entry in "${expected_files[@]}"; do
  mode=${entry%% *}
  path=${entry#* }
  line=$(awk -v path="$path" '$NF == path' <<<"$contents")
  if [ -z "$line" ]; then
    fail "the package lacks $path"
  elif [ "$(awk '{print $1}' <<<"$line")" != "$mode" ]; then
    fail "$path has the mode $(awk '{print $1}' <<<"$line"), not $mode"
  fi
done
# Every entry belongs to root and lies under /usr.
not_root=$(awk '$2 != "root/root"' <<<"$contents")
[ -z "$not_root" ] || fail "entries not owned by root:"$'\n'"$not_root"
outside_usr=$(awk '{print $NF}' <<<"$contents" | grep -v -E '^\./(usr(/.*)?)?$' || true)
[ -z "$outside_usr" ] || fail "entries outside /usr:"$'\n'"$outside_usr"

# ---- What it declares. ----
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quelin-center ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
for name in Maintainer Description Section Homepage Depends; do
  [ -n "$(field "$name")" ] || fail "the $name field is empty"
done
# Package names of Depends, without versions or alternatives' bars.
depends=$(field Depends | tr ',|' '\n\n' | sed -e 's/(.*)//' -e 's/[[:space:]]//g' | sort -u)
for name in "${expected_depends[@]}"; do
  grep -qx -- "$name" <<<"$depends" || fail "Depends does not name $name: $(field Depends)"
done

# ---- The unpacked programs: they start, carry no build paths and no debugging sections. ----
dpkg-deb -x "$deb" "$work/root"
bin="$work/root/usr/bin"
for program in quelin-center quelinctl quelin-sim; do
  if readelf -d "$bin/$program" | grep -E 'RPATH|RUNPATH'; then
    fail "$program carries a run path (above)"
  fi
  description=$(file -b "$bin/$program")
  case "$description" in
    *ELF*", stripped"*) ;;
    *) fail "$program is not a stripped ELF program: $description" ;;
  esac
done

# No display, no platform named: the version must come before Qt looks for a screen.
run_bare() { env -i PATH=/usr/bin:/bin HOME="$work" XDG_CONFIG_HOME="$work/config" "$@"; }
for program in quelin-center quelinctl quelin-sim; do
  if ! said=$(run_bare "$bin/$program" --version 2>&1); then
    fail "$program --version failed: $said"
  elif [ "$said" != "$program $version" ]; then
    fail "$program --version said '$said', not '$program $version'"
  fi
done
if ! said=$(run_bare "$bin/quelin-sim" --help 2>&1) || ! grep -q '^Usage: quelin-sim' <<<"$said"; then
  fail "quelin-sim --help failed: $said"
fi

# The manual pages are whole gzip files of roff text.
for page in quelin-center quelinctl quelin-sim; do
  compressed="$work/root/usr/share/man/man1/$page.1.gz"
  if ! gzip -t "$compressed" 2>/dev/null || ! zcat "$compressed" | head -n 1 | grep -q '^\.TH '; then
    fail "$page.1.gz is not a compressed manual page"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed on $(basename "$deb")" >&2
  exit 1
fi
echo "$(basename "$deb"): contents, fields and programs as expected"
echo "Depends: $(field Depends)"
