#!/bin/sh
# Builds and runs the level-map benchmark: the prediction core against the
# scalar reference on the same threads (OMP_NUM_THREADS, default all cores).
# Prints both throughputs, their ratio and the band-read time per file.
# Usage: scripts/bench-prediction.sh [build folder] [benchmark options...]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
[ $# -gt 0 ] && shift
JOBS=${JOBS:-4}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD" --target bench_prediction_levelmap -j "$JOBS"
exec "$BUILD/app/prediction/core/bench/bench_prediction_levelmap" "$@"
