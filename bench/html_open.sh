#!/usr/bin/env bash
# What the HTML page costs: for the xsb corpus with a few option sets, the
# page's size, the whole run's time without and with --html=FILE, and the
# time headless chromium takes to load the page and lay it out: a
# screenshot of its first 1200 x 1600 pixels ("open", what a reader waits
# for: entries out of view are not laid out), and the page printed to PDF
# ("print", every entry laid out and painted), each less the time the same
# takes for an empty page. Medians of RUNS runs (default 3), in seconds.
#
#   bench/html_open.sh BINARY [RUNS]
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 BINARY [RUNS]" >&2
  exit 2
fi
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
runs=${2:-3}
repo=$(cd "$(dirname "$0")/.." && pwd)
xsb=$(cd "${SOKOTWIN_CORPUS:-$repo/../shared/corpus}/xsb" && pwd)
browser=$(command -v chromium || command -v chromium-browser)
scratch=$(mktemp -d /tmp/sokotwin-html.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
ln -s "$xsb" "$scratch/Collections"
cd "$scratch"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
seconds() { /usr/bin/time -f %e "$@" 2>&1 >/dev/null | tail -1; }
# chromium on page $1 doing $2 (screenshot or print-to-pdf).
load_page() {
  local flags=(--headless --disable-gpu --disable-quic --no-first-run
               --disable-background-networking --disable-component-update --disable-sync
               --hide-scrollbars --window-size=1200,1600 "--user-data-dir=$scratch/profile")
  [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
  rm -rf "$scratch/profile" "$scratch/out"
  seconds "$browser" "${flags[@]}" "--$2=$scratch/out" "file://$1"
}
# Median time of $2 for page $1, less that for the empty page.
page_cost() {
  local time
  time=$(for _ in $(seq "$runs"); do load_page "$1" "$2"; done | median)
  echo "$time - ${empty[$2]}" | bc
}

echo '<!DOCTYPE html><html><body></body></html>' >"$scratch/empty.html"
declare -A empty
for action in screenshot print-to-pdf; do
  empty[$action]=$(for _ in $(seq "$runs"); do load_page "$scratch/empty.html" $action; done |
                   median)
done
echo "empty page: chromium ${empty[screenshot]} s (screenshot), ${empty[print-to-pdf]} s (PDF)"
printf '%-8s %10s %8s %7s %9s %6s %6s\n' options "page bytes" entries run run+html open print
for options in "-c" "-c -*" "-C" "-c -m"; do
  # shellcheck disable=SC2086
  plain=$(for _ in $(seq "$runs"); do seconds "$binary" $options; done | median)
  # shellcheck disable=SC2086
  with=$(for i in $(seq "$runs"); do
    rm -f "$scratch/page.html"
    seconds "$binary" $options "--html=$scratch/page.html"
  done | median)
  bytes=$(stat -c %s "$scratch/page.html")
  entries=$(grep -o '<section class="\(pair\|group\|invalid\)"' "$scratch/page.html" | wc -l)
  printf '%-8s %10s %8s %7s %9s %6s %6s\n' "$options" "$bytes" "$entries" "$plain" "$with" \
    "$(page_cost "$scratch/page.html" screenshot)" "$(page_cost "$scratch/page.html" print-to-pdf)"
done
