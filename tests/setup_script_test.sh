#!/usr/bin/env bash
# setup.sh against stand-ins for dpkg-query, apt-get, sudo and id: it must
# install exactly the packages that are missing, through sudo only when not
# root, and touch nothing when all are there.
set -uo pipefail

script="$(cd "$(dirname "$0")/.." && pwd)/setup.sh"
stubs=$(mktemp -d /tmp/sokotwin-setup-test.XXXXXX)
trap 'rm -rf "$stubs"' EXIT

# The stand-ins log what they were asked to do into $stubs/log.
cat >"$stubs/dpkg-query" <<'EOF'
#!/bin/sh
# dpkg-query -W -f=FORMAT PACKAGE: installed when PACKAGE is in $FAKE_INSTALLED.
for package; do :; done
for name in $FAKE_INSTALLED; do
  if [ "$name" = "$package" ]; then printf 'install ok installed'; exit 0; fi
done
exit 1
EOF
cat >"$stubs/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $* (DEBIAN_FRONTEND=$DEBIAN_FRONTEND)" >>"$FAKE_LOG"
EOF
cat >"$stubs/sudo" <<'EOF'
#!/bin/sh
echo "sudo" >>"$FAKE_LOG"
exec "$@"
EOF
cat >"$stubs/id" <<'EOF'
#!/bin/sh
echo "$FAKE_UID"
EOF
chmod +x "$stubs"/*

failures=0
# check NAME UID INSTALLED EXPECTED_EXIT EXPECTED_LOG [ARGS...]
check() {
  local name=$1 uid=$2 installed=$3 want_rc=$4 want_log=$5
  shift 5
  : >"$stubs/log"
  FAKE_UID=$uid FAKE_INSTALLED=$installed FAKE_LOG=$stubs/log PATH="$stubs:$PATH" \
    bash "$script" "$@" >/dev/null 2>&1
  local rc=$?
  local log
  log=$(cat "$stubs/log")
  if [ "$rc" -ne "$want_rc" ] || [ "$log" != "$want_log" ]; then
    echo "FAILED $name: exit $rc (want $want_rc), log:"
    echo "$log"
    echo "want:"
    echo "$want_log"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

all="build-essential cmake nlohmann-json3-dev file libgtest-dev mandoc jq lintian chromium"
update="apt-get update -qq (DEBIAN_FRONTEND=noninteractive)"

check "all there: nothing installed" 0 "$all" 0 ""
check "all there for the tests: nothing installed" 1000 "$all" 0 "" --tests
check "test tools not needed for the main job" 0 "build-essential cmake nlohmann-json3-dev file" 0 ""
check "only what is missing, as root" 0 "build-essential" 0 \
  "$update
apt-get install -y -qq cmake nlohmann-json3-dev file (DEBIAN_FRONTEND=noninteractive)"
check "through sudo when not root" 1000 "cmake" 0 \
  "sudo
$update
sudo
apt-get install -y -qq build-essential nlohmann-json3-dev file libgtest-dev mandoc jq lintian chromium (DEBIAN_FRONTEND=noninteractive)" --tests
check "the Windows build's tools as well" 0 "$all" 0 \
  "$update
apt-get install -y -qq g++-mingw-w64-x86-64-posix googletest wine wine64 (DEBIAN_FRONTEND=noninteractive)" \
  --tests --windows
check "unknown argument" 0 "" 2 "" --test

# Not root, and no sudo on the PATH: nothing is run, and one line says what
# to run as root instead.
nosudo="$stubs/nosudo"
mkdir -p "$nosudo"
cp "$stubs/dpkg-query" "$stubs/apt-get" "$stubs/id" "$nosudo/"
: >"$stubs/log"
message=$(FAKE_UID=1000 FAKE_INSTALLED="build-essential cmake" FAKE_LOG=$stubs/log \
  PATH="$nosudo" "$BASH" "$script" 2>&1 >/dev/null)
rc=$?
want="setup.sh: not root and no sudo here; as root, run: apt-get update && apt-get install -y nlohmann-json3-dev file"
if [ "$rc" -ne 1 ] || [ "$message" != "$want" ] || [ -s "$stubs/log" ]; then
  echo "FAILED without root and sudo: exit $rc (want 1), said:"
  echo "$message"
  echo "want:"
  echo "$want"
  failures=$((failures + 1))
else
  echo "ok without root and sudo"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures setup.sh case(s) failed"
  exit 1
fi
