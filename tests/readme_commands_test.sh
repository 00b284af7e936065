#!/usr/bin/env bash
# The README's test command and the one .ci/run runs must be the same line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
readme=$(grep -E '^    \./setup\.sh --tests ' "$root/README.md" | sed 's/^    //')
if [ -z "$readme" ]; then
  echo "FAILED: no test command (a line beginning with ./setup.sh --tests) in README.md"
  exit 1
fi
if ! grep -qxF -- "$readme" "$root/.ci/run"; then
  echo "FAILED: .ci/run does not run the README's test command:"
  echo "$readme"
  exit 1
fi
echo "ok: .ci/run runs the README's test command"
