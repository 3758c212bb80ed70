#!/bin/sh
# Builds and runs the main window's Predict benchmark: 100 individual
# loudspeakers over one 20 m x 20 m floor, Predict from the tool bar in
# alternate runs with the project's defaults (dithering on, by 0 %) and with
# dithering unticked; the last line gives the defaults' time over the other
# (goal at most 1.2); the exit status is 2 when the goal is not met.
# Usage: scripts/bench-predict.sh [build folder]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
JOBS=${JOBS:-4}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEK_BUILD_BENCHMARKS=ON >/dev/null
fi
cmake --build "$BUILD" --target bench_main_predict -j "$JOBS"
# A private HOME, data folders and Xvfb server, removed afterwards.
exec cmake/run-test.sh xcb "$BUILD/app/main/bench/bench_main_predict"
