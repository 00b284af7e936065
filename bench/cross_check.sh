#!/usr/bin/env bash
# Cross-check of the Linux and the Windows build: both are run on the xsb
# corpus with the option sets of golden_compare.sh, one after the other in
# the same fresh scratch folder, the Windows one under Wine. Their standard
# output, standard error, exit code and dump file must agree once the
# Windows forms are mapped to the Linux ones:
#   - CR LF line ends of standard output and error become LF (the dump file
#     has CR LF on both);
#   - '\' becomes '/' in standard output and error (they show paths and
#     report lines, no level text, with these option sets), and the folder
#     pattern "\*.*" of the "Processing" lines becomes "/*";
#   - in the dump headers the absolute path "Z:\...\run\..." that Wine gives
#     for the scratch folder becomes the Linux one, with '/' separators.
# The corpus is seen through a folder of numbered links (0001.xsb, ...,
# in byte order of the corpus' names), because the two builds order the
# entries of a folder differently (bytes; upper-cased UTF-16) and the
# corpus' names do not sort alike under both. Exit 0 when every set
# agrees, 1 on any difference, 2 on wrong use.
#
#   bench/cross_check.sh [LINUX_BINARY [WINDOWS_EXE]]
#
# Defaults: build/sokotwin and build-win/sokotwin.exe; Wine is
# /usr/lib/wine/wine64 unless SOKOTWIN_WINE names another.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
linux=${1:-$repo/build/sokotwin}
windows=${2:-$repo/build-win/sokotwin.exe}
wine=${SOKOTWIN_WINE:-/usr/lib/wine/wine64}
if [ ! -x "$linux" ] || [ ! -f "$windows" ] || [ ! -x "$wine" ]; then
  echo "usage: $0 [LINUX_BINARY [WINDOWS_EXE]] (both built; Wine at $wine)" >&2
  exit 2
fi
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
linux=$(abs "$linux")
windows=$(abs "$windows")
export WINEDEBUG=-all

corpus=${SOKOTWIN_CORPUS:-$repo/../shared/corpus}
if [ ! -d "$corpus/xsb" ]; then
  echo "SKIPPED: the xsb corpus ($corpus/xsb) is absent; the cross-check needs" \
       "../shared/corpus beside the repository."
  exit 0
fi
xsb=$(cd "$corpus/xsb" && pwd)

scratch=$(mktemp -d /tmp/sokotwin-cross.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
# lib: every file by number; rest: all but the largest; one: the largest.
mkdir -p "$scratch/lib" "$scratch/rest" "$scratch/one"
largest=$(cd "$xsb" && ls -S | awk 'NR == 1')
n=0
while IFS= read -r f; do
  n=$((n + 1))
  name=$(printf '%04d.xsb' "$n")
  ln -s "$xsb/$f" "$scratch/lib/$name"
  if [ "$f" = "$largest" ]; then
    ln -s "$xsb/$f" "$scratch/one/$name"
  else
    ln -s "$xsb/$f" "$scratch/rest/$name"
  fi
done < <(cd "$xsb" && LC_ALL=C ls)
one=$(ls "$scratch/one")

# name|collection folder|arguments (split at blanks); named paths are
# relative to the run folder, so that both builds are given the same text.
sets=(
  "c|lib|-c"
  "C|lib|-C"
  "c-all|lib|-c -*"
  "c-m|lib|-c -m"
  "c-b|lib|-c -b"
  "c-E|lib|-c -E"
  "c-T3|lib|-c -T3"
  "c-i|lib|-c -i"
  "c-u|lib|-c -uunique.txt"
  "c-d|lib|-c -d"
  "c-D-i|lib|-c -D -i"
  "c-n-E|lib|-c -n -E"
  "c-N-T3|lib|-c -N -T3"
  "C-m|lib|-C -m"
  "c-f-boxes|lib|-c -f -\$3-"
  "c-f-boxes-u|lib|-c -f -\$3- -s-x20 -uunique.txt"
  "c-m-l|lib|-c -m -lunique.txt"
  "c-U|lib|-c -Uunique.txt"
  "c-l|lib|-c -lunique.txt"
  "c-L|lib|-c -Lunique.txt"
  "named-one|rest|-* one/$one"
  "named-d|rest|-d one/$one"
  "named-D-i|rest|-D -i one/$one"
  "named-n-E|rest|-n -E one/$one"
  "named-N-T3|rest|-N -T3 one/$one"
  "named-m-l|rest|-m -* -lunique.txt one/$one"
  "named-L|rest|-Lunique.txt -\$5-10 one/$one"
  "named-U|rest|-Uunique.txt -I one/$one"
  "named-all|lib|-c! lib"
  "named-all-m|lib|-c! -m -0 lib"
)

dir=$scratch/run
# What Wine shows as the run folder (drive Z: is the host's root).
winroot="Z:${dir//\//\\}"

# run TAG COLLECTION ARGS...: one run in the scratch folder "run", whose
# Collections folder holds the numbered links of COLLECTION.
run() {
  local tag=$1 collection=$2
  shift 2
  rm -rf "$dir"
  mkdir -p "$dir/Collections"
  cp -P "$scratch/$collection"/* "$dir/Collections/"
  ln -s "$scratch/lib" "$dir/lib"
  ln -s "$scratch/one" "$dir/one"
  local rc=0
  if [ "$tag" = linux ]; then
    (cd "$dir" && "$linux" "$@" >"$scratch/$tag.out" 2>"$scratch/$tag.err") || rc=$?
  else
    (cd "$dir" && "$wine" "$windows" "$@" >"$scratch/$tag.out" 2>"$scratch/$tag.err") || rc=$?
  fi
  echo "$rc" >"$scratch/$tag.rc"
  if [ -e "$dir/unique.txt" ]; then
    cp "$dir/unique.txt" "$scratch/$tag.dump"
  else
    : >"$scratch/$tag.dump"
  fi
}

# The Windows forms mapped to the Linux ones (see the top of this file).
map_windows() {
  local out
  for out in out err; do
    sed -e 's/\r$//' -e 's#\\\*\.\*$#/*#' -e 's#\\#/#g' "$scratch/windows.$out" \
      >"$scratch/mapped.$out"
  done
  WINROOT=$winroot LINROOT=$dir perl -pe '
    if (index($_, $ENV{WINROOT}) == 0) {
      my $rest = substr($_, length($ENV{WINROOT}));
      $rest =~ s{^(\S*)}{ (my $p = $1) =~ tr{\\}{/}; $p }e;
      $_ = $ENV{LINROOT} . $rest;
    }' "$scratch/windows.dump" >"$scratch/mapped.dump"
  cp "$scratch/windows.rc" "$scratch/mapped.rc"
}

# shellcheck source=bench/compare_runs.sh
source "$repo/bench/compare_runs.sh"
for entry in "${sets[@]}"; do
  IFS='|' read -r name collection args <<<"$entry"
  read -r -a argv <<<"$args"
  run linux "$collection" "${argv[@]}"
  run windows "$collection" "${argv[@]}"
  map_windows
  compare_runs "$name" "$args" "$scratch" linux mapped
done
if [ "$compare_failed" -ne 0 ]; then
  echo "cross-check: DIFFERENCES FOUND"
  exit 1
fi
echo "cross-check: all ${#sets[@]} option sets agree between the Linux and the Windows build"
