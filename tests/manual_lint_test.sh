#!/usr/bin/env bash
# The manual page passes mandoc's lint without a message (exit 77, counted as
# skipped, when mandoc is not installed: apt-get install mandoc).
set -uo pipefail
page="$(cd "$(dirname "$0")/.." && pwd)/doc/sokotwin.1"
if ! command -v mandoc >/dev/null 2>&1; then
  echo "SKIPPED: mandoc is not installed"
  exit 77
fi
messages=$(mandoc -T lint "$page" 2>&1)
if [ -n "$messages" ]; then
  echo "FAILED: mandoc -T lint says:"
  echo "$messages"
  exit 1
fi
echo "ok: mandoc -T lint finds nothing"
