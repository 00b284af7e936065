#!/usr/bin/env bash
# The Debian package that `cpack` makes from the build: it holds the
# program, the compressed manual page, the copyright file and the
# compressed changelog, and lintian finds no error in it (its warnings are
# printed; the README says why the notes left stand). Exit 77, counted as
# skipped, without dpkg-deb or lintian (./setup.sh --tests installs lintian).
#
#   tests/debian_package_test.sh CPACK BUILD_FOLDER
set -uo pipefail
cpack=$1
build=$2
for tool in dpkg-deb lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed"
    exit 77
  fi
done
out=$(mktemp -d /tmp/sokotwin-deb-test.XXXXXX)
trap 'rm -rf "$out"' EXIT

if ! (cd "$build" && "$cpack" -G DEB -B "$out" >"$out/cpack.log" 2>&1); then
  echo "FAILED: cpack did not make the package:"
  cat "$out/cpack.log"
  exit 1
fi
deb=$(ls "$out"/*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
  echo "FAILED: cpack made no .deb"
  exit 1
fi
files=$(dpkg-deb -c "$deb" | awk '{print $NF}' | grep -v '/$' | LC_ALL=C sort)
want="./usr/bin/sokotwin
./usr/share/doc/sokotwin/changelog.gz
./usr/share/doc/sokotwin/copyright
./usr/share/man/man1/sokotwin.1.gz"
if [ "$files" != "$want" ]; then
  echo "FAILED: the package holds"
  echo "$files"
  echo "want:"
  echo "$want"
  exit 1
fi
report=$(lintian --no-tag-display-limit "$deb" 2>&1)
errors=$(printf '%s\n' "$report" | grep '^E: ' || true)
warnings=$(printf '%s\n' "$report" | grep '^W: ' || true)
if [ -n "$errors" ]; then
  echo "FAILED: lintian finds errors in $(basename "$deb"):"
  echo "$errors"
  exit 1
fi
[ -z "$warnings" ] || { echo "lintian's warnings:"; echo "$warnings"; }
echo "ok: $(basename "$deb") holds its four files and lintian finds no error"
