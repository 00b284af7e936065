#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the program in bin/, runnable from
# there, its manual page compressed in share/man/man1/, the copyright file
# and the compressed changelog in share/doc/sokotwin/, nothing else.
#
#   tests/install_test.sh CMAKE BUILD_FOLDER
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d /tmp/sokotwin-install-test.XXXXXX)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
files=$(cd "$prefix" && find . -type f | LC_ALL=C sort)
want="./bin/sokotwin
./share/doc/sokotwin/changelog.gz
./share/doc/sokotwin/copyright
./share/man/man1/sokotwin.1.gz"
if [ "$files" != "$want" ]; then
  echo "FAILED: installed files are"
  echo "$files"
  echo "want:"
  echo "$want"
  exit 1
fi
version=$("$prefix/bin/sokotwin" --version)
if [ "$version" != "$(printf 'Sokoban duplicate level search.\nsokotwin 1.0.0')" ]; then
  echo "FAILED: the installed program says: $version"
  exit 1
fi
if ! gzip -dc "$prefix/share/man/man1/sokotwin.1.gz" | cmp -s - "$(dirname "$0")/../doc/sokotwin.1"; then
  echo "FAILED: share/man/man1/sokotwin.1.gz is not doc/sokotwin.1 compressed"
  exit 1
fi
echo "ok: bin/sokotwin, its manual page, copyright and changelog installed"
