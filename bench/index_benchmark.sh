#!/usr/bin/env bash
# The library index (--index) against the same run without it: one file of
# about 2,000 levels (two boxoban files) checked against a library of 300
# boxoban files and one xsb collection. Three cases, side by side in one
# run, RUNS times each (default 5), medians of the wall time, of the
# processor time (user and system, all threads) and of the peak memory
# (/usr/bin/time):
#   without  the run without --index
#   warm     --index with an index that holds every library file
#   changed  --index after one library file changed (a copy in the
#            library, touched before each run: it is read again each time)
# Every run's output is compared with the run without the index.
#
#   bench/index_benchmark.sh BINARY [RUNS]
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 BINARY [RUNS]" >&2
  exit 2
fi
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
runs=${2:-5}
repo=$(cd "$(dirname "$0")/.." && pwd)
corpus=${SOKOTWIN_CORPUS:-$repo/../shared/corpus}
if [ ! -d "$corpus/boxoban" ] || [ ! -d "$corpus/xsb" ]; then
  echo "SKIPPED: the boxoban and xsb corpora ($corpus) are absent"
  exit 0
fi
# shellcheck source=bench/bench_common.sh
source "$repo/bench/bench_common.sh"
boxoban=$(cd "$corpus/boxoban" && pwd)
xsb=$(cd "$corpus/xsb" && pwd)

scratch=$(mktemp -d /tmp/sokotwin-index.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/lib"
(cd "$boxoban" && LC_ALL=C ls | head -300) | while IFS= read -r f; do
  ln -s "$boxoban/$f" "$scratch/lib/$f"
done
ln -s "$xsb/SvensCollection.xsb" "$scratch/lib/SvensCollection.xsb"
# The library file that changes: a copy, so that the corpus stays as it is.
cp "$boxoban/$(cd "$boxoban" && LC_ALL=C ls | sed -n 301p)" "$scratch/lib/changing.txt"
named=("$boxoban/$(cd "$boxoban" && LC_ALL=C ls | sed -n 302p)"
       "$boxoban/$(cd "$boxoban" && LC_ALL=C ls | sed -n 303p)")
cd "$scratch"

# measure NAME ARGS...: one run; appends "wall KB cpu" to NAME.times
# and checks its output against the run without the index.
measure() {
  local name=$1
  shift
  /usr/bin/time -f "%e %M %U %S" -o "$name.time" "$bin" "$@" >"$name.out" 2>"$name.err"
  awk '{ print $1, $2, $3 + $4 }' "$name.time" >>"$name.times"
  cmp -s "$name.out" without.out || { echo "$name: output differs from the run without"; exit 1; }
}
"$bin" --library=lib --index=idx "${named[@]}" >/dev/null 2>&1  # the index is made
for ((k = 0; k < runs; k++)); do
  measure without --library=lib "${named[@]}"
  measure warm --library=lib --index=idx "${named[@]}"
  touch lib/changing.txt
  measure changed --library=lib --index=idx "${named[@]}"
done
printf '%-8s %10s %12s %15s\n' case "median s" "median cpu s" "median peak KB"
for name in without warm changed; do
  printf '%-8s %10s %12s %15s\n' "$name" "$(awk '{print $1}' "$name.times" | median)" \
    "$(awk '{print $3}' "$name.times" | median)" "$(awk '{print $2}' "$name.times" | median)"
done
