#!/bin/sh
# Builds and runs the large-drawing benchmark: 100,000 circles, arcs, lines, a
# mix and block references, each opened in a process of its own (the model's read, layer table,
# actors clipped to the limits and bounds, as the import runs them), with the
# stage times, the memory added per entity, and the process's peak resident
# memory and wall time as /usr/bin/time reports them.
# Usage: scripts/bench-dxf.sh [build folder] [kinds...]   (kinds: circles arcs lines mix inserts layers)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
[ $# -gt 0 ] && shift
KINDS=${*:-circles arcs lines mix inserts layers}
JOBS=${JOBS:-4}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD" --target bench_dxf_open -j "$JOBS"
for kind in $KINDS; do
  out=$(mktemp)
  /usr/bin/time -v -o "$out" cmake/run-test.sh offscreen "$BUILD/app/io/exchange/bench/bench_dxf_open" \
    --benchmark_filter="BM_OpenDrawing/$kind/" --benchmark_counters_tabular=true
  grep -E "Maximum resident set size|Elapsed \(wall clock\)" "$out" | sed "s/^[[:space:]]*/$kind: /"
  rm -f "$out"
done
