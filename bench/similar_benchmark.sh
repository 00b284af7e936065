#!/usr/bin/env bash
# The cost of --similar: sokotwin -c against sokotwin -c --similar, side by
# side in one run, RUNS times each (default 3), on three libraries:
#   xsb     the xsb corpus
#   box50   the first 50 boxoban files (50,000 levels)
#   box500  all 500 boxoban files (500,000 levels); skipped when
#           SIMILAR_BOX500=0, and stopped after SIMILAR_TIMEOUT seconds
#           (default 900)
# Prints, per library, the medians of the wall time, the processor time
# (user and system, all threads) and the peak memory (/usr/bin/time), the
# ratios --similar / -c, and t(box500) / t(box50) of the --similar runs.
#
#   bench/similar_benchmark.sh BINARY [RUNS]
set -euo pipefail
# shellcheck source=bench/bench_common.sh
source "$(dirname "$0")/bench_common.sh"
binary_and_corpora 3 "$@"
timeout_s=${SIMILAR_TIMEOUT:-900}

scratch=$(mktemp -d /tmp/sokotwin-similar.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/xsb" "$scratch/box50" "$scratch/box500"
ln -s "$xsb" "$scratch/xsb/Collections"
(cd "$boxoban" && LC_ALL=C ls) | while IFS= read -r f; do
  ln -s "$boxoban/$f" "$scratch/box500/$f"
done
(cd "$boxoban" && LC_ALL=C ls | head -50) | while IFS= read -r f; do
  ln -s "$boxoban/$f" "$scratch/box50/$f"
done

# measure NAME DIR ARGS...: one run in DIR; appends "wall KB cpu" to
# NAME.times (nothing when the run was stopped by the time limit).
measure() {
  local name=$1 dir=$2
  shift 2
  if (cd "$dir" && timeout "$timeout_s" /usr/bin/time -f "%e %M %U %S" -o "$scratch/$name.time" \
        "$bin" "$@" >/dev/null 2>&1); then
    awk '{ print $1, $2, $3 + $4 }' "$scratch/$name.time" >>"$scratch/$name.times"
  else
    echo "$name: stopped after $timeout_s s or failed" >&2
  fi
}
libraries=(xsb box50)
[ "${SIMILAR_BOX500:-1}" = 0 ] || libraries+=(box500)
for ((k = 0; k < runs; k++)); do
  for library in "${libraries[@]}"; do
    libarg=()
    [ "$library" = xsb ] || libarg=("-c$scratch/$library")
    measure "$library-c" "$scratch/$library" -c "${libarg[@]}"
    measure "$library-similar" "$scratch/$library" -c "${libarg[@]}" --similar
  done
done
column() { [ -s "$scratch/$1.times" ] && awk -v c="$2" '{ print $c }' "$scratch/$1.times" | median || echo "-"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }
printf '%-16s %9s %9s %12s\n' run "median s" "cpu s" "peak KB"
for library in "${libraries[@]}"; do
  for run in c similar; do
    name=$library-$run
    printf '%-16s %9s %9s %12s\n' "$name" "$(column "$name" 1)" "$(column "$name" 3)" "$(column "$name" 2)"
  done
  printf '%-16s %9s %9s %12s\n' "  ratio" \
    "$(ratio "$(column "$library-similar" 1)" "$(column "$library-c" 1)")" \
    "$(ratio "$(column "$library-similar" 3)" "$(column "$library-c" 3)")" \
    "$(ratio "$(column "$library-similar" 2)" "$(column "$library-c" 2)")"
done
if [ "${SIMILAR_BOX500:-1}" != 0 ]; then
  echo "t(box500) / t(box50) with --similar: wall $(ratio "$(column box500-similar 1)" \
    "$(column box50-similar 1)"), cpu $(ratio "$(column box500-similar 3)" "$(column box50-similar 3)")"
fi
