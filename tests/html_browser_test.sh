#!/usr/bin/env bash
# The HTML page in a real browser: Debian's chromium, headless, opens the
# page of the examples (and of the xsb corpus with -c, when the shared
# corpus is beside the repository), and the DOM it holds after loading
# (--dump-dom) has every entry and board of the file, the page's script ran
# (it writes how many entries are shown) and the console holds no error.
# Exit 77 (counted as skipped) when chromium is not installed:
# ./setup.sh --tests installs it.
#
#   html_browser_test.sh SOKOTWIN_BINARY
set -uo pipefail
binary=$1
root="$(cd "$(dirname "$0")/.." && pwd)"
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "SKIPPED: chromium is not installed (./setup.sh --tests installs it)"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Headless, offline and with a profile of its own; as root only without
# the sandbox.
load() {
  local flags=(--headless --disable-gpu --disable-quic --no-first-run
               --disable-background-networking --disable-component-update --disable-sync
               --enable-logging=stderr --v=0 "--user-data-dir=$scratch/profile-$RANDOM")
  [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
  timeout 120 "$browser" "${flags[@]}" --dump-dom "file://$1" 2>"$2"
}

count() { grep -o "$1" "$2" | wc -l; }

failed=0
check() {  # NAME PAGE TEXT_REPORT; the console goes to $scratch/console.txt
  local name=$1 page=$2 text=$3
  if ! load "$page" "$scratch/console.txt" >"$scratch/dom.html"; then
    echo "FAILED: $name: chromium could not load the page"
    cat "$scratch/console.txt"
    failed=1
    return
  fi
  local pairs_text pairs_file pairs_dom boards_file boards_dom entries
  pairs_text=$(grep -c '^dup(' "$text")
  pairs_file=$(count '<section class="pair"' "$page")
  pairs_dom=$(count '<section class="pair"' "$scratch/dom.html")
  boards_file=$(count '<svg class="board"' "$page")
  boards_dom=$(count '<svg class="board"' "$scratch/dom.html")
  entries=$(count '<section class="\(pair\|group\|invalid\)"' "$page")
  if [ "$pairs_text" -eq 0 ] || [ "$pairs_dom" -ne "$pairs_text" ] || [ "$pairs_file" -ne "$pairs_text" ]; then
    echo "FAILED: $name: $pairs_text duplicates in the text report, $pairs_file entries in the file, $pairs_dom in the DOM"
    failed=1
  fi
  if [ "$boards_dom" -ne "$boards_file" ] || [ "$boards_file" -le "$pairs_file" ]; then
    echo "FAILED: $name: $boards_file boards in the file, $boards_dom in the DOM"
    failed=1
  fi
  if ! grep -q "<span id=\"shown\">$entries of $entries entries shown</span>" "$scratch/dom.html"; then
    echo "FAILED: $name: the page's script did not run to its end"
    failed=1
  fi
  if grep -E 'CONSOLE|Uncaught' "$scratch/console.txt" >/dev/null; then
    echo "FAILED: $name: the console says:"
    grep -E 'CONSOLE|Uncaught' "$scratch/console.txt"
    failed=1
  fi
  [ "$failed" -eq 0 ] && echo "ok: $name: $pairs_dom pairs, $boards_dom boards, no console message"
}

(cd "$root/examples" && "$binary" -c -m New "--html=$scratch/examples.html" >"$scratch/examples.txt" 2>/dev/null)
check examples "$scratch/examples.html" "$scratch/examples.txt"

xsb="$root/../shared/corpus/xsb"
if [ -d "$xsb" ]; then
  "$binary" -c "-c$xsb" "--html=$scratch/xsb.html" >"$scratch/xsb.txt" 2>/dev/null
  check "xsb corpus with -c" "$scratch/xsb.html" "$scratch/xsb.txt"
else
  echo "note: $xsb is absent: the corpus page is not checked"
fi
exit "$failed"
