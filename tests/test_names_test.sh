#!/usr/bin/env bash
# Every parameterised test of the given test programs names its parameter
# readably: gtest shows a case without a PrintTo as "GetParam() = 64-byte
# object <48-04 ...>", and a failing line on CI would then not say which
# case failed. Lists each program's tests and fails on any such parameter.
#
#   tests/test_names_test.sh TEST_PROGRAM...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 TEST_PROGRAM..." >&2; exit 2; }
status=0
for program in "$@"; do
  listing=$("$program" --gtest_list_tests)
  unreadable=$(printf '%s\n' "$listing" | grep -E 'GetParam\(\) = [0-9]+-byte object' || true)
  if [ -n "$unreadable" ]; then
    echo "$(basename "$program"): parameters without a readable name:"
    printf '%s\n' "$unreadable" | head -5
    status=1
  fi
done
[ $status -eq 0 ] && echo "every parameter of $# test programs has a readable name"
exit $status
