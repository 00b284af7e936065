#!/usr/bin/env bash
# The same collections in other forms give the same duplicates. Every level
# file of the xsb corpus is written as SLC (UTF-8, and ISO-8859-1, each level
# with its author as its own Copyright) and as run-length text (one level a
# line with '|', and one row a line with groups) by bench/convert_forms.py,
# under the same file names; then each form is made the collection folder
# and run with each option set below, as the corpus itself is. Standard
# output must be the same as the corpus' once line ranges are taken out:
# the level numbers, markers, matched levels, file names, groups and totals.
# Exit 0 when every form agrees in every set, 1 otherwise.
#
#   bench/other_forms.sh [BINARY]        (default: build/sokotwin)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
binary=$(cd "$(dirname "${1:-$repo/build/sokotwin}")" && pwd)/$(basename "${1:-build/sokotwin}")
corpus=${SOKOTWIN_CORPUS:-$repo/../shared/corpus}
if [ ! -d "$corpus/xsb" ]; then
  echo "SKIPPED: the xsb corpus ($corpus/xsb) is absent."
  exit 0
fi
xsb=$(cd "$corpus/xsb" && pwd)
scratch=$(mktemp -d /tmp/sokotwin-forms.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

"$binary" -c! --json=- "$xsb" > "$scratch/levels.jsonl" 2> /dev/null
python3 "$repo/bench/convert_forms.py" "$scratch/levels.jsonl" "$xsb" "$scratch/forms"

# Line ranges out: "(   12 -   18)" and "lines 12 - 18".
normalize() { sed -E 's/\( *[0-9]+ - *[0-9]+\)/()/g; s/lines [0-9]+ - [0-9]+/lines/g'; }

run() {  # folder options... -> normalized standard output, exit code last
  local folder=$1
  shift
  mkdir -p "$scratch/run"
  rm -f "$scratch/run/Collections"
  ln -s "$folder" "$scratch/run/Collections"
  local code=0
  (cd "$scratch/run" && "$binary" "$@" 2> /dev/null) | normalize || code=$?
  echo "exit $code"
}

failures=0
for options in "-c -*" "-C" "-c -m"; do
  # shellcheck disable=SC2086
  run "$xsb" $options > "$scratch/text.out"
  levels=$(grep -c '^Reading' "$scratch/text.out" || true)
  for form in slc-utf8 slc-latin1 rle-level rle-rows; do
    # shellcheck disable=SC2086
    run "$scratch/forms/$form" $options > "$scratch/$form.out"
    if cmp -s "$scratch/text.out" "$scratch/$form.out"; then
      printf '%-6s %-10s same as the text (%s files, %s lines)\n' "$options" "$form" \
        "$levels" "$(wc -l < "$scratch/text.out")"
    else
      printf '%-6s %-10s DIFFERS: %s lines differ\n' "$options" "$form" \
        "$(diff "$scratch/text.out" "$scratch/$form.out" | grep -c '^[<>]' || true)"
      diff "$scratch/text.out" "$scratch/$form.out" | head -10
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] && echo "other forms: every form gives the same duplicates in every set"
[ "$failures" -eq 0 ]
