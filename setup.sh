#!/usr/bin/env bash
# Installs, on a Debian machine, the packages that building sokotwin needs and
# that are still missing; what is installed already is left as it is.
#
#   ./setup.sh             the build tools (a C++ compiler, make, cmake), the
#                          JSON library the program is built with, and file,
#                          which cpack needs to make the Debian package
#   ./setup.sh --tests     the same, and what the tests use: GoogleTest for
#                          the test suites, mandoc for the lint of the manual
#                          page, jq for the README's worked examples,
#                          lintian for the check of the Debian package and
#                          chromium for the browser test of the HTML page
#   ./setup.sh --windows   the cross compiler for the Windows build, the
#                          sources of GoogleTest to build for it, and Wine to
#                          run its tests (both options may be given)
#
# Packages are installed with apt-get, through sudo when not run as root;
# without root and without sudo it says in one line what to run as root.
# Without dpkg and apt-get (not a Debian system) it only says what to install
# and leaves the rest to the build.
set -euo pipefail

packages=(build-essential cmake nlohmann-json3-dev file)
for option in "$@"; do
  case "$option" in
    --tests) packages+=(libgtest-dev mandoc jq lintian chromium) ;;
    --windows) packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64) ;;
    *)
      echo "usage: $0 [--tests] [--windows]" >&2
      exit 2
      ;;
  esac
done

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "setup.sh: no dpkg and apt-get here; make sure these (or what your system" \
       "calls them) are installed: ${packages[*]}" >&2
  exit 0
fi

installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" = "install ok installed" ]
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup.sh: not root and no sudo here; as root, run:" \
         "apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "setup.sh: installing ${missing[*]}"
apt=(${as_root[@]+"${as_root[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq "${missing[@]}"
