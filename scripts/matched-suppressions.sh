#!/usr/bin/env bash
# Sums the sanitizer suppressions that matched over a whole test run, from
# the output CTest kept of every test. $1: Testing/Temporary/LastTest.log.
set -euo pipefail
log="$1"
[ -f "$log" ] || { echo "matched-suppressions: $log not found" >&2; exit 1; }
awk '
  # ThreadSanitizer (print_suppressions=1): "ThreadSanitizer: Matched N suppressions (pid=..):"
  # followed by "COUNT TYPE:TEMPLATE" lines (a template may hold spaces).
  /^ThreadSanitizer: Matched [0-9]+ suppressions/ { tsan = 1; next }
  tsan && $1 ~ /^[0-9]+$/ && $2 ~ /^[a-z_]+:/ { n = $1; sub(/^ *[0-9]+ /, ""); hits[$0] += n; next }
  { tsan = 0 }
  # LeakSanitizer: "Suppressions used:", a header, then "COUNT BYTES TEMPLATE" lines.
  /^Suppressions used:/ { lsan = 1; next }
  lsan && /^ *count +bytes +template/ { next }
  lsan && $1 ~ /^[0-9]+$/ && NF >= 3 { hits["leak:" $3] += $1; next }
  { lsan = 0 }
  END {
    n = 0
    for (s in hits) n++
    if (n == 0) { print "No sanitizer suppression matched."; exit }
    print "Sanitizer suppressions matched in this run (count, suppression):"
    for (s in hits) printf "  %8d %s\n", hits[s], s | "sort -k2"
  }
' "$log"
