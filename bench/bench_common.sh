# Helpers shared by the benchmark scripts (sourced, not run).

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# install_missing PACKAGE:COMMAND_OR_FILE...: installs with apt-get (root
# needed) the Debian packages whose command (or file, when it starts with
# '/') is missing.
install_missing() {
  local need=() entry package probe
  for entry in "$@"; do
    package=${entry%%:*}
    probe=${entry#*:}
    if [ "${probe#/}" != "$probe" ]; then
      [ -e "$probe" ] || need+=("$package")
    else
      command -v "$probe" >/dev/null 2>&1 || need+=("$package")
    fi
  done
  if [ ${#need[@]} -gt 0 ]; then
    echo "installing ${need[*]} with apt-get (needed for the measurements)"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${need[@]}"
  fi
}

# syscall_counts STRACE_SUMMARY: "read seek stat write" call counts from the
# summary table that strace -c writes.
syscall_counts() {
  awk '
    $NF ~ /^(read|pread64|readv|preadv|preadv2)$/ { r += $4 }
    $NF == "lseek" { k += $4 }
    $NF ~ /^(newfstatat|fstat|stat|lstat|statx|fstatat64)$/ { s += $4 }
    $NF ~ /^(write|pwrite64|writev|pwritev|pwritev2)$/ { w += $4 }
    END { print r + 0, k + 0, s + 0, w + 0 }' "$1"
}

# binary_and_corpora DEFAULT_RUNS "$@": reads BINARY [RUNS] from the
# script's arguments into bin (an absolute path) and runs, and finds the
# boxoban and xsb corpora (SOKOTWIN_CORPUS, else ../shared/corpus beside
# the repository) into boxoban and xsb; exits 2 on wrong use, and 0 with a
# SKIPPED line when a corpus is absent.
binary_and_corpora() {
  local default_runs=$1 repo corpus
  shift
  if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 BINARY [RUNS]" >&2
    exit 2
  fi
  bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  runs=${2:-$default_runs}
  repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  corpus=${SOKOTWIN_CORPUS:-$repo/../shared/corpus}
  if [ ! -d "$corpus/boxoban" ] || [ ! -d "$corpus/xsb" ]; then
    echo "SKIPPED: the boxoban and xsb corpora ($corpus) are absent"
    exit 0
  fi
  boxoban=$(cd "$corpus/boxoban" && pwd)
  xsb=$(cd "$corpus/xsb" && pwd)
}
