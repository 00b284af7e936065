#!/usr/bin/env bash
# Golden comparison of two builds of the program: both are run on the whole
# xsb corpus with each option set below, one after the other in the same
# fresh scratch folder (so that absolute paths in dump headers agree), and
# their standard output, standard error, exit code and dump file must be
# byte-identical. Exit 0 when every set agrees, 1 on any difference, 2 on
# wrong use.
#
#   bench/golden_compare.sh BEFORE_BINARY AFTER_BINARY
#
# The collection folder is a symlink named Collections to the corpus. Besides
# nine option sets of the collection pass, two named passes are compared:
# the largest file against the rest of the corpus with -*, and every file of
# the corpus named with no collection at all (-c!).
set -euo pipefail

if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
  echo "usage: $0 BEFORE_BINARY AFTER_BINARY (both executable)" >&2
  exit 2
fi
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
before=$(abs "$1")
after=$(abs "$2")

repo=$(cd "$(dirname "$0")/.." && pwd)
corpus=${SOKOTWIN_CORPUS:-$repo/../shared/corpus}
if [ ! -d "$corpus/xsb" ]; then
  echo "SKIPPED: the xsb corpus ($corpus/xsb) is absent; the comparison needs" \
       "../shared/corpus beside the repository."
  exit 0
fi
xsb=$(cd "$corpus/xsb" && pwd)

scratch=$(mktemp -d /tmp/sokotwin-golden.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/rest"
one=$(cd "$xsb" && ls -S | awk 'NR == 1')
(cd "$xsb" && LC_ALL=C ls) | while IFS= read -r f; do
  [ "$f" = "$one" ] || ln -s "$xsb/$f" "$scratch/rest/$f"
done

# name|collection folder|arguments (split at blanks)
sets=(
  "c|$xsb|-c"
  "C|$xsb|-C"
  "c-all|$xsb|-c -*"
  "c-m|$xsb|-c -m"
  "c-b|$xsb|-c -b"
  "c-E|$xsb|-c -E"
  "c-T3|$xsb|-c -T3"
  "c-i|$xsb|-c -i"
  "c-u|$xsb|-c -uunique.txt"
  "named-one|$scratch/rest|-* $xsb/$one"
  "named-all|$xsb|-c! $xsb"
)

# run TAG BINARY COLLECTION ARGS...: one run in the scratch folder "run".
run() {
  local tag=$1 bin=$2 collection=$3
  shift 3
  local dir=$scratch/run
  rm -rf "$dir"
  mkdir -p "$dir"
  ln -s "$collection" "$dir/Collections"
  local rc=0
  (cd "$dir" && "$bin" "$@" >"$scratch/$tag.out" 2>"$scratch/$tag.err") || rc=$?
  echo "$rc" >"$scratch/$tag.rc"
  if [ -e "$dir/unique.txt" ]; then
    cp "$dir/unique.txt" "$scratch/$tag.dump"
  else
    : >"$scratch/$tag.dump"
  fi
}

# shellcheck source=bench/compare_runs.sh
source "$repo/bench/compare_runs.sh"
for entry in "${sets[@]}"; do
  IFS='|' read -r name collection args <<<"$entry"
  read -r -a argv <<<"$args"
  run before "$before" "$collection" "${argv[@]}"
  run after "$after" "$collection" "${argv[@]}"
  compare_runs "$name" "$args" "$scratch" before after
done
if [ "$compare_failed" -ne 0 ]; then
  echo "golden comparison: DIFFERENCES FOUND"
  exit 1
fi
echo "golden comparison: all ${#sets[@]} option sets byte-identical"
