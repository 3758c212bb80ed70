#!/bin/sh
# Builds and runs the open-scaling benchmark: generated shows of 50, 200,
# 500 and 1,000 flown systems of one box and one of 500 systems of ten boxes,
# each opened through the main window's File > Open Project path on an X
# server of its own, then Delete and Undo of one system and of all, and a
# layer's hide and show, on the shows of 50, 200 and 500 systems. The sizes
# are opened in three interleaved rounds, each in another order; every figure
# is the median of the three, by wall and by CPU time. The summary prints
# every figure beside its goal, with the machine's cores and the load average
# before and after the run; the exit status is 2 when a goal is not met.
# Usage: scripts/bench-open.sh [build folder] [benchmark options...]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
[ $# -gt 0 ] && shift
JOBS=${JOBS:-4}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEK_BUILD_BENCHMARKS=ON >/dev/null
fi
cmake --build "$BUILD" --target bench_main_open -j "$JOBS"
# A private HOME, data folders and Xvfb server, removed afterwards.
exec cmake/run-test.sh xcb "$BUILD/app/main/bench/bench_main_open" "$@"
