#!/usr/bin/env bash
# The README's commands as a newcomer pastes them:
# - the main-job command of the set-up section, run (with its build steps
#   left out) in a copy of the repository's examples, prints the program's
#   report and leaves the shell in the folder it started in, so that the
#   test command pasted next still finds ./setup.sh;
# - every worked example ("    $ sokotwin ..." and "    $ jq ...", with the
#   lines that continue it) is run twice in a copy of examples/, and its
#   output must both times be the lines the README shows after it.
# Needs jq for the examples (exit 77, counted as skipped, without it:
# ./setup.sh --tests installs it).
#
#   tests/readme_examples_test.sh SOKOTWIN_BINARY
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary=$1
readme="$root/README.md"
scratch=$(mktemp -d /tmp/sokotwin-readme-test.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/build" "$scratch/bin"
cp -R "$root/examples" "$scratch/examples"
ln -s "$binary" "$scratch/build/sokotwin"
ln -s "$binary" "$scratch/bin/sokotwin"
failures=0

# The main job: what follows the build of the program on its line.
main=$(grep -E '^    \./setup\.sh && .*--target sokotwin && ' "$readme" | sed 's/.*--target sokotwin && //')
if [ -z "$main" ]; then
  echo "FAILED: no main-job command (./setup.sh && ... --target sokotwin && ...) in README.md"
  exit 1
fi
where=$(cd "$scratch" && eval "$main" >"$scratch/main.out" 2>/dev/null; pwd)
if [ "$where" != "$scratch" ]; then
  echo "FAILED: the main-job command leaves the shell in $where: $main"
  failures=$((failures + 1))
elif ! grep -q '^Reading ' "$scratch/main.out"; then
  echo "FAILED: the main-job command printed no report: $main"
  failures=$((failures + 1))
else
  echo "ok: the main-job command reports and leaves the shell where it was"
fi

if ! command -v jq >/dev/null 2>&1; then
  echo "SKIPPED: jq is not installed, the worked examples are not run"
  [ "$failures" -eq 0 ] && exit 77
  exit 1
fi

# The worked examples: blocks of "    $ command" lines, lines indented further
# continuing the command, and the expected output, indented by four.
examples=0
run_block() {
  local commands=$1 expected=$2
  local try got
  for try in 1 2; do
    got=$(cd "$scratch/examples" && PATH="$scratch/bin:$PATH" bash -e -o pipefail -c "$commands")
    if [ $? -ne 0 ]; then
      echo "FAILED (run $try, exit code not 0): $commands"
      failures=$((failures + 1))
      return
    fi
    if [ "$got" != "$expected" ]; then
      echo "FAILED (run $try): $commands"
      echo "printed:"
      echo "$got"
      echo "the README shows:"
      echo "$expected"
      failures=$((failures + 1))
      return
    fi
  done
  examples=$((examples + 1))
}
commands=""
expected=""
in_block=0
while IFS= read -r line || [ -n "$line" ]; do
  if [[ "$line" == '    $ '* ]]; then
    if [ $in_block -eq 1 ] && [ -n "$expected" ]; then
      run_block "$commands" "$expected"
      commands=""
      expected=""
    fi
    in_block=1
    commands+="${line#    \$ }"$'\n'
  elif [ $in_block -eq 1 ] && [[ "$line" == '     '* ]] && [ -z "$expected" ]; then
    commands+="${line}"$'\n'
  elif [ $in_block -eq 1 ] && [[ "$line" == '    '?* ]]; then
    expected+="${expected:+$'\n'}${line#    }"
  else
    [ $in_block -eq 1 ] && run_block "$commands" "$expected"
    in_block=0
    commands=""
    expected=""
  fi
done <"$readme"

if [ "$failures" -ne 0 ]; then
  echo "$failures README command(s) failed"
  exit 1
fi
echo "ok: $examples worked examples print what the README shows, twice each"
