#!/bin/sh
# Builds and runs the project-open benchmark: 20 full-size stored traces
# opened from their archive and shown in trace-table rows, a large shape
# file read as an open reads it, beside one plain parse of its text, and a
# geometry part whose modified object has a large shape file, read and shown
# as an open does. TARVEK_LARGE_SHAPE names that shape file (make_large_shape,
# built beside the benchmark, writes one of about 150 MB); without it a
# smaller terrain is generated.
# Usage: scripts/bench-project-open.sh [build folder]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
JOBS=${JOBS:-4}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD" --target bench_project_open make_large_shape -j "$JOBS"
cmake/run-test.sh offscreen "$BUILD/app/io/project/bench/bench_project_open" --benchmark_counters_tabular=true
