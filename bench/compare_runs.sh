# Shared by golden_compare.sh and cross_check.sh (sourced, not run): the
# comparison of two runs of one option set.
#
# compare_runs NAME ARGS DIR LEFT RIGHT compares DIR/LEFT.PART with
# DIR/RIGHT.PART for the parts out, err, rc and dump (standard output,
# standard error, exit code, dump file), prints the first differences and
# one summary line with the sizes of the RIGHT run, and sets compare_failed=1
# when a part differs.
compare_failed=0
compare_runs() {
  local name=$1 args=$2 dir=$3 left=$4 right=$5 part status=same
  for part in out err rc dump; do
    if ! cmp -s "$dir/$left.$part" "$dir/$right.$part"; then
      status=DIFFERENT
      echo "--- $name: $part differs ($left <, $right >):"
      diff "$dir/$left.$part" "$dir/$right.$part" | head -20 || true
    fi
  done
  [ "$status" = same ] || compare_failed=1
  printf '%-10s %-28s %s (stdout %s lines, stderr %s lines, dump %s bytes, exit %s)\n' \
    "$name" "$args" "$status" "$(wc -l <"$dir/$right.out")" \
    "$(wc -l <"$dir/$right.err")" "$(wc -c <"$dir/$right.dump")" \
    "$(cat "$dir/$right.rc")"
}
