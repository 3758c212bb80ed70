#!/bin/sh
# Builds and runs the prediction benchmark: the level-map core against the
# scalar reference on the same threads (OMP_NUM_THREADS, default all cores),
# and the microphone response. Prints both level-map throughputs, their ratio
# (also from paired rounds that see the same load), the band-read time per
# file, the microphone response in sources x microphones per second (Q-Noise
# and pink noise) and the share of the Q-Noise time spent in the transforms.
# Usage: scripts/bench-prediction.sh [build folder] [benchmark options...]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
[ $# -gt 0 ] && shift
JOBS=${JOBS:-4}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD" --target bench_prediction_levelmap -j "$JOBS"
# Threads that finish their share sleep instead of spinning, so that on a
# machine busy with other work a descheduled thread can move to a freed core.
# The core and the reference run in the same process with the same setting;
# set OMP_WAIT_POLICY=active to measure with the spinning default.
OMP_WAIT_POLICY=${OMP_WAIT_POLICY:-passive}
export OMP_WAIT_POLICY
exec "$BUILD/app/prediction/core/bench/bench_prediction_levelmap" "$@"
