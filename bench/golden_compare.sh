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
# The after build's runs may differ in how they get there, never in what
# they print (environment variables; all optional):
#   AFTER_OPTIONS   words put before each set's arguments in the after
#                   build's runs; @SET@ stands for the set's name (for
#                   example AFTER_OPTIONS='--index=/tmp/idx-@SET@')
#   AFTER_RUNS      how many times the after build runs each set (default
#                   1), each run compared with the before build's
#   CHANGE_ONE_FILE when 1, each set's collection is a folder of links made
#                   in the scratch folder, and once the runs above are
#                   compared, its first file is replaced by a copy with one
#                   line more; both builds then run the set once more
#
# The collection folder is a symlink named Collections to the corpus. The
# option sets cover the collection pass in every compare mode, the group
# report, the pictures (they act in the named pass: the largest file against
# the rest of the corpus), the dump modes with their filters, the -m
# repetition, every file of the corpus named with no collection at all
# (-c!), and, when the boxoban corpus is there too, its 500 files with -c.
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
  "c-d|$xsb|-c -d"
  "c-D-i|$xsb|-c -D -i"
  "c-n-E|$xsb|-c -n -E"
  "c-N-T3|$xsb|-c -N -T3"
  "C-m|$xsb|-C -m"
  "c-f-boxes|$xsb|-c -f -\$3-"
  "c-f-boxes-u|$xsb|-c -f -\$3- -s-x20 -uunique.txt"
  "c-m-l|$xsb|-c -m -lunique.txt"
  "c-U|$xsb|-c -Uunique.txt"
  "c-l|$xsb|-c -lunique.txt"
  "c-L|$xsb|-c -Lunique.txt"
  "named-one|$scratch/rest|-* $xsb/$one"
  "named-d|$scratch/rest|-d $xsb/$one"
  "named-D-i|$scratch/rest|-D -i $xsb/$one"
  "named-n-E|$scratch/rest|-n -E $xsb/$one"
  "named-N-T3|$scratch/rest|-N -T3 $xsb/$one"
  "named-m-l|$scratch/rest|-m -* -lunique.txt $xsb/$one"
  "named-L|$scratch/rest|-Lunique.txt -\$5-10 $xsb/$one"
  "named-U|$scratch/rest|-Uunique.txt -I $xsb/$one"
  "named-all|$xsb|-c! $xsb"
  "named-all-m|$xsb|-c! -m -0 $xsb"
)
boxoban=$corpus/boxoban
if [ -d "$boxoban" ]; then
  sets+=("boxoban-c|$(cd "$boxoban" && pwd)|-c")
else
  echo "note: no boxoban corpus ($boxoban): its option set is left out"
fi

after_runs=${AFTER_RUNS:-1}
change_one=${CHANGE_ONE_FILE:-0}

# A set's collection as the runs see it: with CHANGE_ONE_FILE a folder of
# links to the collection's files, made once per collection and set.
collection_of() {
  local name=$1 collection=$2
  if [ "$change_one" != 1 ]; then
    echo "$collection"
    return
  fi
  local links=$scratch/links-$name
  if [ ! -d "$links" ]; then
    mkdir -p "$links"
    (cd "$collection" && LC_ALL=C ls) | while IFS= read -r f; do
      ln -s "$collection/$f" "$links/$f"
    done
  fi
  echo "$links"
}

# Replaces the first file of a folder of links by a changed copy.
change_first_file() {
  local links=$1 first
  first=$(cd "$links" && LC_ALL=C ls | awk 'NR == 1')
  cp "$links/$first" "$links/$first.copy"
  printf '\n; changed after the index was made\n' >>"$links/$first.copy"
  rm "$links/$first"
  mv "$links/$first.copy" "$links/$first"
}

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
  read -r -a extra <<<"${AFTER_OPTIONS:-}"
  extra=("${extra[@]//@SET@/$name}")
  collection=$(collection_of "$name" "$collection")
  run before "$before" "$collection" "${argv[@]}"
  for ((k = 1; k <= after_runs; k++)); do
    run after "$after" "$collection" "${extra[@]}" "${argv[@]}"
    compare_runs "$name" "$args" "$scratch" before after
  done
  if [ "$change_one" = 1 ]; then
    change_first_file "$collection"
    run before "$before" "$collection" "${argv[@]}"
    run after "$after" "$collection" "${extra[@]}" "${argv[@]}"
    compare_runs "$name" "$args (one file changed)" "$scratch" before after
  fi
done
if [ "$compare_failed" -ne 0 ]; then
  echo "golden comparison: DIFFERENCES FOUND"
  exit 1
fi
echo "golden comparison: all ${#sets[@]} option sets byte-identical"
