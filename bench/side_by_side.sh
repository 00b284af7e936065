#!/usr/bin/env bash
# sokotwin side by side with the baseline duplicate finder
# ../shared/bench/minhash.cpp (the least work a duplicate finder does: one
# read per file, flood, trim, eight orientations, a hash set; built here with
# g++ -O2 -std=c++17 into a scratch folder). Three cases:
#   xsb-c       the 550 xsb collections as the collection folder (a symlink
#               named Collections in a scratch folder), "sokotwin -c"
#   box-c       the 500 boxoban files the same way
#   box-cu      the same with a dump of the unique levels, "-c -uunique.txt"
# The baseline reads the same folder (it has no dump; its box-cu row is its
# box-c run again). Each round runs every program once, one after the other,
# so that all of them meet the same load on a shared machine; the figures are
# medians of RUNS rounds: wall, user and system time and peak memory from
# /usr/bin/time, and the read, seek, stat and write calls of one more run
# under strace -c -f.
#
# Environment:
#   SOKOTWIN_BIN     measure this binary instead of building one
#   SOKOTWIN_BEFORE  a second build of sokotwin measured beside it (the tree
#                    before a change)
#   BUILD_DIR        where to build (default: build-bench in the repository)
#   SOKOTWIN_SHARED  the shared folder (default: ../shared beside the repository)
#   RUNS             rounds per case (default 5)
#   NO_STRACE=1      leave out the system-call counts
#   ONLY             a space-separated subset of: xsb-c box-c box-cu
#   VARIANTS         more rows of the measured binary, each NAME=OPTIONS with
#                    the options joined by commas, run with those options
#                    added (e.g. "t1=--threads=1 t2=--threads=2")
#   PAIRS            wall-time ratios to print per case, each A/B of two
#                    program names (e.g. "t1/t2": how much faster t2 is)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/bench_common.sh
. "$repo/bench/bench_common.sh"
shared=${SOKOTWIN_SHARED:-$repo/../shared}
runs=${RUNS:-5}
only=${ONLY:-xsb-c box-c box-cu}

if [ ! -d "$shared/corpus/xsb" ] || [ ! -d "$shared/corpus/boxoban" ] ||
   [ ! -f "$shared/bench/minhash.cpp" ]; then
  echo "SKIPPED: the shared corpus and baseline ($shared/corpus/xsb," \
       "$shared/corpus/boxoban, $shared/bench/minhash.cpp) are absent;" \
       "the comparison needs ../shared beside the repository."
  exit 0
fi
shared=$(cd "$shared" && pwd)

probes=(time:/usr/bin/time g++:g++)
[ -n "${NO_STRACE:-}" ] || probes+=(strace:strace)
install_missing "${probes[@]}"

abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
if [ -n "${SOKOTWIN_BIN:-}" ]; then
  bin=$(abs "$SOKOTWIN_BIN")
else
  build=${BUILD_DIR:-$repo/build-bench}
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSOKOTWIN_TESTS=OFF >/dev/null
  cmake --build "$build" -j2 --target sokotwin >/dev/null
  bin=$build/sokotwin
fi
before=
[ -z "${SOKOTWIN_BEFORE:-}" ] || before=$(abs "$SOKOTWIN_BEFORE")

scratch=$(mktemp -d /tmp/sokotwin-side.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
g++ -O2 -std=c++17 "$shared/bench/minhash.cpp" -o "$scratch/minhash"

programs=(sokotwin)
declare -A extra
for variant in ${VARIANTS:-}; do
  programs+=("${variant%%=*}")
  extra[${variant%%=*}]=${variant#*=}
done
[ -z "$before" ] || programs+=(before)
programs+=(baseline)

# command PROGRAM CASE: the command line, to be run in the case's folder.
command_of() {
  local program=$1 case=$2 exe=$bin options=
  [ "$program" != before ] || exe=$before
  [ -z "${extra[$program]:-}" ] || options=" ${extra[$program]//,/ }"
  if [ "$program" = baseline ]; then
    echo "$scratch/minhash Collections"
  elif [ "$case" = box-cu ]; then
    echo "$exe -c -uunique.txt$options"
  else
    echo "$exe -c$options"
  fi
}

# Prepares the case's folder: Collections links to the corpus, no dump file.
prepare() {
  local dir=$scratch/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  ln -s "$2" "$dir/Collections"
}

# Levels read, from either program's output.
levels_in() {
  awk '/^Total number of levels( in .*)?: [0-9]+$/ { s += $NF; seen = 1 }
       /^levels [0-9]+ distinct/ { s += $2; seen = 1 }
       END { print seen ? s : "-" }' "$1"
}

declare -A wall user sys peak calls level
measure() {
  local case=$1 corpus=$2 program round w u y m cmd
  local -A walls users syss peaks
  for ((round = 1; round <= runs; round++)); do
    for program in "${programs[@]}"; do
      prepare "$case" "$corpus"
      read -r -a cmd <<<"$(command_of "$program" "$case")"
      (cd "$scratch/$case" &&
        /usr/bin/time -f '%e %U %S %M' -o "$scratch/time" "${cmd[@]}" >"$scratch/out" 2>/dev/null)
      read -r w u y m <"$scratch/time"
      walls[$program]+="$w "
      users[$program]+="$u "
      syss[$program]+="$y "
      peaks[$program]+="$m "
      level[$case.$program]=$(levels_in "$scratch/out")
    done
  done
  for program in "${programs[@]}"; do
    wall[$case.$program]=$(tr ' ' '\n' <<<"${walls[$program]}" | grep . | median)
    user[$case.$program]=$(tr ' ' '\n' <<<"${users[$program]}" | grep . | median)
    sys[$case.$program]=$(tr ' ' '\n' <<<"${syss[$program]}" | grep . | median)
    peak[$case.$program]=$(tr ' ' '\n' <<<"${peaks[$program]}" | grep . | median)
    calls[$case.$program]="- - - -"
    if [ -z "${NO_STRACE:-}" ]; then
      prepare "$case" "$corpus"
      read -r -a cmd <<<"$(command_of "$program" "$case")"
      (cd "$scratch/$case" && strace -c -f -o "$scratch/strace" "${cmd[@]}" >/dev/null 2>&1)
      calls[$case.$program]=$(syscall_counts "$scratch/strace")
    fi
    echo "  $case $program: walls ${walls[$program]% }; users ${users[$program]% };" \
         "systems ${syss[$program]% }; peaks ${peaks[$program]% }"
  done
}

echo "sokotwin: $bin"
for variant in ${VARIANTS:-}; do
  echo "${variant%%=*}: $bin with ${variant#*=}" | tr , ' '
done
[ -z "$before" ] || echo "before:   $before"
echo "baseline: $scratch/minhash (g++ -O2 -std=c++17 $shared/bench/minhash.cpp)"
echo "rounds per case: $runs (medians shown); load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for case in $only; do
  case $case in
    xsb-c) measure xsb-c "$shared/corpus/xsb" ;;
    box-c | box-cu) measure "$case" "$shared/corpus/boxoban" ;;
    *) echo "unknown case $case" >&2; exit 2 ;;
  esac
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)" \
     "(a shared machine: wall times move with the load of others)"
echo
printf '%-7s %-9s %8s %7s %7s %7s %10s %9s %6s %6s %6s %8s %8s\n' case program levels \
  'wall s' 'user s' 'sys s' 'peak KiB' 'read' 'seek' 'stat' 'write' 'wall/bl' 'peak/bl'
for case in $only; do
  for program in "${programs[@]}"; do
    read -r r k s w <<<"${calls[$case.$program]}"
    ratios=$(awk -v a="${wall[$case.$program]}" -v b="${wall[$case.baseline]}" \
                 -v c="${peak[$case.$program]}" -v d="${peak[$case.baseline]}" \
                 'BEGIN { printf "%8.2f %8.2f", a / b, c / d }')
    printf '%-7s %-9s %8s %7s %7s %7s %10s %9s %6s %6s %6s %s\n' "$case" "$program" \
      "${level[$case.$program]}" "${wall[$case.$program]}" "${user[$case.$program]}" \
      "${sys[$case.$program]}" "${peak[$case.$program]}" "$r" "$k" "$s" "$w" "$ratios"
  done
done
# Read, seek and stat calls against an allowance of 10 per file and 4 per
# 64 KiB of input.
for case in $only; do
  read -r bytes files < <(find -L "$scratch/$case/Collections/" -type f -printf '%s\n' |
                          awk '{ s += $1; n++ } END { print s, n }')
  for program in "${programs[@]}"; do
    [ "$program" != baseline ] || continue
    [ -n "${calls[$case.$program]:-}" ] && [ "${calls[$case.$program]}" != "- - - -" ] || continue
    read -r r k s w <<<"${calls[$case.$program]}"
    awk -v c=$((r + k + s)) -v f="$files" -v b="$bytes" -v p="$program" -v n="$case" 'BEGIN {
      blocks = int((b + 65535) / 65536)
      printf "%s %s: %d read/seek/stat calls for %d files in %d blocks of 64 KiB" \
             " (allowance 10 per file + 4 per block: %d)\n", n, p, c, f, blocks, 10 * f + 4 * blocks }'
  done
done
for program in "${programs[@]}"; do
  [ "$program" != baseline ] || continue
  if [ -n "${wall[box-cu.$program]:-}" ] && [ -n "${wall[box-c.$program]:-}" ]; then
    awk -v a="${wall[box-cu.$program]}" -v b="${wall[box-c.$program]}" -v p="$program" \
      'BEGIN { printf "%s: box-cu / box-c wall %.2f\n", p, a / b }'
  fi
done
for pair in ${PAIRS:-}; do
  for case in $only; do
    if [ -n "${wall[$case.${pair%/*}]:-}" ] && [ -n "${wall[$case.${pair#*/}]:-}" ]; then
      awk -v a="${wall[$case.${pair%/*}]}" -v b="${wall[$case.${pair#*/}]}" -v c="$case" \
          -v p="$pair" 'BEGIN { printf "%s: wall %s %.2f\n", c, p, a / b }'
    fi
  done
done
