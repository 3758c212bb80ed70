#!/usr/bin/env bash
# The engine layers' include roots: builds each probe of the table (one
# scratch source of one include, compiled with a layer library's settings)
# and checks that the compiler refuses the include of a higher layer and
# accepts one of the same or a lower layer.
#   check-layer-build.sh BUILD_DIR APP_DIR PROBE_TABLE
# PROBE_TABLE: "probe-target library header yes|no" lines.
set -uo pipefail
build="$1"
app="$2"
status=0
while read -r target library header compiles; do
  [ -n "$target" ] || continue
  # A refusal only counts for a header that exists: a renamed one would
  # pass unseen.
  if [ ! -f "$app/$header" ]; then
    echo "FAIL: $header no longer exists below $app: give the probe $target another header"
    status=1
    continue
  fi
  out="$(cmake --build "$build" --target "$target" 2>&1)"
  built=$?
  if [ "$compiles" = yes ]; then
    if [ $built -eq 0 ]; then
      echo "PASS: $library compiles an include of $header"
    else
      printf '%s\n' "$out" | tail -n 20
      echo "FAIL: $library does not compile an include of $header"
      status=1
    fi
  # GCC's and Clang's words for a header the include roots do not hold.
  elif [ $built -ne 0 ] && printf '%s\n' "$out" |
    grep -F -e "$header: No such file or directory" -e "'$header' file not found" >/dev/null; then
    echo "PASS: $library refuses an include of $header"
  else
    printf '%s\n' "$out" | tail -n 20
    echo "FAIL: $library does not refuse an include of $header"
    status=1
  fi
done < "$3"
exit $status
