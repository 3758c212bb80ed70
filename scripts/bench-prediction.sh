#!/bin/sh
# Builds and runs the prediction benchmarks. First the level-map core against
# the scalar reference: the kernel variant that runs (AVX-512, AVX2 or SSE2)
# and the machine's cores, both throughputs on the threads of OMP_NUM_THREADS
# (default all cores) and their ratio, paired rounds (the same load for both)
# on 1, 8 and all cores, the band-read time per file, the microphone response
# in sources x microphones per second (Q-Noise and pink noise, 3 sources; Q-Noise
# with 8 sources on 1 and 8 threads) and the share of the Q-Noise time spent in
# the transforms. Then the whole prediction pass on a generated venue on 1 and
# 8 threads, with each stage's share in a first run (gmsh meshing and band
# reads anew) and in the fastest later run (skipped with PASS=0). The core and
# the pass run with dithering off, as before, and with the project's defaults
# (dithering on, by 0 %); the core also with dithering by 5 %.
# Usage: scripts/bench-prediction.sh [build folder] [--variant=sse2|avx2|avx512] [benchmark options...]
# --variant (or TARVEK_KERNEL_VARIANT) runs another variant the processor supports.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
[ $# -gt 0 ] && shift
JOBS=${JOBS:-4}
PASS=${PASS:-1}
for arg in "$@"; do
  case "$arg" in
    --variant=*) TARVEK_KERNEL_VARIANT=${arg#--variant=}; export TARVEK_KERNEL_VARIANT ;;
  esac
done
targets=bench_prediction_levelmap
[ "$PASS" = 0 ] || targets="$targets bench_prediction_pass"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD" --target $targets -j "$JOBS"
# Threads that finish their share sleep instead of spinning, so that on a
# machine busy with other work a descheduled thread can move to a freed core.
# The core and the reference run in the same process with the same setting;
# set OMP_WAIT_POLICY=active to measure with the spinning default.
OMP_WAIT_POLICY=${OMP_WAIT_POLICY:-passive}
export OMP_WAIT_POLICY
# The level-map run checks every case against the scalar reference and fails
# when one differs; its last line compares the project's defaults (dithering
# on, by 0 %) with dithering off, repeated as this script's last line.
summary=$(mktemp)
failed=$(mktemp)
trap 'rm -f "$summary" "$failed"' EXIT
status=0
{ "$BUILD/app/prediction/core/bench/bench_prediction_levelmap" "$@" || echo failed >"$failed"; } | tee "$summary"
[ -s "$failed" ] && status=1
if [ "$PASS" != 0 ]; then
  # The pass writes its speaker data and project into a private HOME and data
  # folders that are removed afterwards.
  cmake/run-test.sh offscreen "$BUILD/app/prediction/bench/bench_prediction_pass" || status=1
fi
grep '^default settings:' "$summary" | tail -n 1
exit $status
