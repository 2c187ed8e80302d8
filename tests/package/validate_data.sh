#!/usr/bin/env bash
# Checks one kind of the files the desktop reads with the tool made for it. Ends with 77
# (skipped) when that tool is not installed.
#
# validate_data.sh desktop-entry FILE.desktop
# validate_data.sh metainfo FILE.metainfo.xml FILE.desktop
# validate_data.sh man-pages PAGE.1...
set -euo pipefail

kind=$1
shift
readonly kSkipped=77

need() {
  if ! command -v "$1" >/dev/null; then
    echo "SKIP: $1 is not installed (package $2)"
    exit "$kSkipped"
  fi
}

# The text of the first element named $1 in the file $2 (the files here keep one per line).
element_text() {
  sed -n "s|.*<$1[^>]*>\\([^<]*\\)</$1>.*|\\1|p" "$2" | head -n 1
}

case "$kind" in
  desktop-entry)
    need desktop-file-validate desktop-file-utils
    desktop-file-validate "$1"
    echo "$(basename "$1"): valid"
    ;;
  metainfo)
    need appstreamcli appstream
    metainfo=$1
    desktop=$2
    appstreamcli validate --no-net "$metainfo"
    # The software centre finds the launcher by the id the description names.
    desktop_id=$(basename "$desktop")
    launchable=$(element_text launchable "$metainfo")
    id=$(element_text id "$metainfo")
    if [ "$launchable" != "$desktop_id" ] || [ "$id.metainfo.xml" != "$(basename "$metainfo")" ]; then
      echo "FAIL: the id '$id' and launchable '$launchable' do not name $(basename "$metainfo") and $desktop_id" >&2
      exit 1
    fi
    ;;
  man-pages)
    need man man-db
    # man's own warnings (as lintian asks it for them): bad requests, unknown escapes, lines
    # that cannot be broken.
    status=0
    for page in "$@"; do
      warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
      if [ -n "$warnings" ]; then
        echo "FAIL: $(basename "$page"):" >&2
        echo "$warnings" >&2
        status=1
      else
        echo "$(basename "$page"): no warnings"
      fi
    done
    exit "$status"
    ;;
  *)
    echo "validate_data.sh: unknown kind '$kind'" >&2
    exit 2
    ;;
esac
