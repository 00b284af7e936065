#!/usr/bin/env bash
# Whole-program benchmarks on the shared level corpora. Builds the program in
# Release and times these runs, each in a scratch folder of its own:
#   xsb -c        the 550 xsb collections as the collection folder, checked
#   xsb 1-vs-rest the largest xsb file named on the command line, checked
#                 against the other 549 as the (unchecked) collection folder
#   boxoban 50 -c the first 50 boxoban files (byte order of names, as the
#                 program walks them) as the collection folder, checked
#   boxoban 500 -c all 500 boxoban files, the same way
#   batch 50, batch 500  the same files named as a batch of new files, with
#                 no collection and each file checked against the files
#                 before it (-c! --cross)
#   named 500     all 500 named without --cross: each file checked alone,
#                 its entries deleted after it (what --cross keeps is the
#                 difference)
# For each run it prints the levels read, the median wall and user time and
# peak memory of RUNS runs (/usr/bin/time), and the read and seek system
# calls of one more run under strace -c -f. Then the ratios of each 500-file
# run to its 50-file run, and (when it built the program itself) the micro
# benchmarks of normalize_benchmark.
#
# Environment:
#   SOKOTWIN_BIN  measure this binary instead of building one
#   BUILD_DIR     where to build (default: build-bench in the repository)
#   RUNS          timed runs per case (default 3)
#   NO_STRACE=1   leave out the system-call counts (strace slows a run a lot)
#   ONLY          a space-separated subset of: xsb-c xsb-one box50 box500
#                 batch50 batch500 named500
#   NO_MICRO=1    leave out the micro benchmarks
#   THREADS       run every case with --threads=THREADS (default: the
#                 program's own, one thread per core)
#
# /usr/bin/time and strace come from the Debian packages "time" and "strace",
# the micro benchmarks need libbenchmark-dev; whatever is missing is
# installed with apt-get (root needed).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/bench_common.sh
. "$repo/bench/bench_common.sh"
corpus=${SOKOTWIN_CORPUS:-$repo/../shared/corpus}
[ -d "$corpus" ] && corpus=$(cd "$corpus" && pwd)
runs=${RUNS:-3}
only=${ONLY:-xsb-c xsb-one box50 box500 batch50 batch500 named500}
threads=()
[ -z "${THREADS:-}" ] || threads=("--threads=$THREADS")

if [ ! -d "$corpus/xsb" ] || [ ! -d "$corpus/boxoban" ]; then
  echo "SKIPPED: the level corpus ($corpus/xsb and $corpus/boxoban) is absent;" \
       "the benchmarks need ../shared/corpus beside the repository."
  exit 0
fi

micro=
[ -n "${SOKOTWIN_BIN:-}" ] || [ -n "${NO_MICRO:-}" ] || micro=1
probes=(time:/usr/bin/time)
[ -n "${NO_STRACE:-}" ] || probes+=(strace:strace)
[ -z "$micro" ] || probes+=(libbenchmark-dev:/usr/include/benchmark/benchmark.h)
install_missing "${probes[@]}"

if [ -n "${SOKOTWIN_BIN:-}" ]; then
  bin=$(cd "$(dirname "$SOKOTWIN_BIN")" && pwd)/$(basename "$SOKOTWIN_BIN")
else
  build=${BUILD_DIR:-$repo/build-bench}
  bench_option=OFF
  [ -z "$micro" ] || bench_option=ON
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSOKOTWIN_TESTS=OFF \
    -DSOKOTWIN_BENCH=$bench_option >/dev/null
  cmake --build "$build" -j2 --target sokotwin >/dev/null
  bin=$build/sokotwin
fi

scratch=$(mktemp -d /tmp/sokotwin-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# Folders of symlinks: the first 50 boxoban files, and the xsb corpus
# without the file that is checked against it.
mkdir -p "$scratch/box50" "$scratch/xsb-rest"
(cd "$corpus/boxoban" && LC_ALL=C ls | awk 'NR <= 50') | while IFS= read -r f; do
  ln -s "$corpus/boxoban/$f" "$scratch/box50/$f"
done
one=${CHECK_FILE:-$(cd "$corpus/xsb" && ls -S | awk 'NR == 1')}
(cd "$corpus/xsb" && LC_ALL=C ls) | while IFS= read -r f; do
  [ "$f" = "$one" ] || ln -s "$corpus/xsb/$f" "$scratch/xsb-rest/$f"
done

# bytes and files under a folder (symlinks followed)
input_size() { find -L "$1" -type f -printf '%s\n' | awk '{ s += $1; n++ } END { print s, n }'; }

# run NAME INPUT-FOLDER-OR-FILE... -- ARGS...: measures one case.
declare -A wall user mem
run() {
  local name=$1; shift
  local inputs=()
  while [ "$1" != "--" ]; do inputs+=("$1"); shift; done
  shift
  local work=$scratch/work-$name
  local bytes=0 files=0 b n
  for i in "${inputs[@]}"; do
    read -r b n < <(input_size "$i")
    bytes=$((bytes + b)); files=$((files + n))
  done
  local walls=() users=() mems=()
  for ((r = 1; r <= runs; r++)); do
    rm -rf "$work"; mkdir -p "$work"
    (cd "$work" && /usr/bin/time -f '%e %U %M' -o "$work.time" "$bin" "$@" "${threads[@]}" >"$work.out" 2>"$work.err")
    read -r w u m <"$work.time"
    walls+=("$w"); users+=("$u"); mems+=("$m")
  done
  local levels
  levels=$(awk '/^Total number of levels( in .*)?: [0-9]+$/ { s += $NF } END { print s + 0 }' "$work.out")
  wall[$name]=$(printf '%s\n' "${walls[@]}" | median)
  user[$name]=$(printf '%s\n' "${users[@]}" | median)
  mem[$name]=$(printf '%s\n' "${mems[@]}" | median)
  local calls="-"
  if [ -z "${NO_STRACE:-}" ]; then
    rm -rf "$work"; mkdir -p "$work"
    (cd "$work" && strace -c -f -o "$work.strace" "$bin" "$@" "${threads[@]}" >/dev/null 2>&1)
    calls=$(awk '$NF == "read" || $NF == "pread64" || $NF == "lseek" || $NF == "readv" ||
                 $NF == "preadv" { c[$NF] = $4 }
                 END { t = 0; s = ""; for (k in c) { t += c[k]; s = s " " k "=" c[k] }
                       print t " (" substr(s, 2) ")" }' "$work.strace")
  fi
  local blocks=$(((bytes + 65535) / 65536))
  printf '%-12s levels %7s  wall %7ss  user %7ss  peak %7s KiB  input %s bytes in %s files (%s blocks of 64 KiB)\n' \
    "$name" "$levels" "${wall[$name]}" "${user[$name]}" "${mem[$name]}" "$bytes" "$files" "$blocks"
  printf '%-12s read/seek calls %s\n' "" "$calls"
  if [ "$calls" != "-" ]; then
    awk -v c="${calls%% *}" -v b="$blocks" -v f="$files" 'BEGIN {
      printf "             per 64 KiB of input %.1f; beyond 4 per 64 KiB: %.1f per file\n",
             c / b, (c - 4 * b) / f }'
  fi
  printf '%-12s times: %s; users: %s; peaks: %s\n' "" "${walls[*]}" "${users[*]}" "${mems[*]}"
}

echo "binary: $bin"
echo "corpus: $corpus"
echo "runs per case: $runs (medians shown)"
echo "threads: ${THREADS:-default (one per core)}"
for case in $only; do
  case $case in
    xsb-c) run xsb-c "$corpus/xsb" -- -c "-c$corpus/xsb" ;;
    xsb-one) run xsb-one "$scratch/xsb-rest" "$corpus/xsb/$one" -- "-c$scratch/xsb-rest" "$corpus/xsb/$one" ;;
    box50) run box50 "$scratch/box50" -- -c "-c$scratch/box50" ;;
    box500) run box500 "$corpus/boxoban" -- -c "-c$corpus/boxoban" ;;
    batch50) run batch50 "$scratch/box50" -- "-c!" --cross "$scratch/box50" ;;
    batch500) run batch500 "$corpus/boxoban" -- "-c!" --cross "$corpus/boxoban" ;;
    named500) run named500 "$corpus/boxoban" -- "-c!" "$corpus/boxoban" ;;
    *) echo "unknown case $case" >&2; exit 2 ;;
  esac
done
# ratio SMALL LARGE: the large run's figures over the small one's.
ratio() {
  [ -n "${wall[$1]:-}" ] && [ -n "${wall[$2]:-}" ] || return 0
  awk -v name="$2/$1" -v w50="${wall[$1]}" -v w500="${wall[$2]}" -v u50="${user[$1]}" \
      -v u500="${user[$2]}" -v m50="${mem[$1]}" -v m500="${mem[$2]}" 'BEGIN {
    printf "ratio %s: wall %.2f  user %.2f  peak memory %.2f (levels 10.00)\n",
           name, w500 / w50, u500 / u50, m500 / m50 }'
}
ratio box50 box500
ratio batch50 batch500
if [ -n "$micro" ]; then
  cmake --build "$build" -j2 --target normalize_benchmark >/dev/null
  echo
  SOKOTWIN_CORPUS=$corpus "$build/bench/normalize_benchmark"
fi
