#!/usr/bin/env bash
# The library index (--index) against the same run without it: one file of
# about 2,000 levels (two boxoban files) checked against a library of 300
# boxoban files and one xsb collection. Three cases, side by side in one
# run, RUNS times each (default 5), medians of the wall time and of the
# processor time (user and system, all threads; bash's time, to the
# millisecond: a warm run takes some 60 ms), of the peak memory
# (/usr/bin/time, whose own few hundred microseconds are in the times too)
# and the medians of the first two against the run without the index:
#   without  the run without --index
#   warm     --index with an index that holds every library file
#   changed  --index after one library file changed (a copy in the
#            library, touched before each run: it is read again each time)
# Every run's output is compared with the run without the index.
#
#   bench/index_benchmark.sh BINARY [RUNS]
set -euo pipefail
# shellcheck source=bench/bench_common.sh
source "$(dirname "$0")/bench_common.sh"
binary_and_corpora 5 "$@"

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
  local TIMEFORMAT='%3R %3U %3S'
  { time /usr/bin/time -f "%M" -o "$name.peak" "$bin" "$@" >"$name.out" 2>"$name.err"; } \
    2>"$name.time"
  echo "$(cat "$name.time") $(cat "$name.peak")" | awk '{ print $1, $4, $2 + $3 }' >>"$name.times"
  cmp -s "$name.out" without.out || { echo "$name: output differs from the run without"; exit 1; }
}
"$bin" --library=lib --index=idx "${named[@]}" >/dev/null 2>&1  # the index is made
for ((k = 0; k < runs; k++)); do
  measure without --library=lib "${named[@]}"
  measure warm --library=lib --index=idx "${named[@]}"
  touch lib/changing.txt
  measure changed --library=lib --index=idx "${named[@]}"
done
printf '%-8s %10s %12s %15s %10s %10s\n' case "median s" "median cpu s" "median peak KB" \
  "s ratio" "cpu ratio"
wall0=$(awk '{print $1}' without.times | median)
cpu0=$(awk '{print $3}' without.times | median)
for name in without warm changed; do
  wall=$(awk '{print $1}' "$name.times" | median)
  cpu=$(awk '{print $3}' "$name.times" | median)
  printf '%-8s %10s %12s %15s %10.3f %10.3f\n' "$name" "$wall" "$cpu" \
    "$(awk '{print $2}' "$name.times" | median)" "$(awk -v a="$wall" -v b="$wall0" 'BEGIN { print a / b }')" \
    "$(awk -v a="$cpu" -v b="$cpu0" 'BEGIN { print a / b }')"
done
