#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite under Xvfb.
#   scripts/test.sh            normal build in ./build
#   scripts/test.sh --sanitize  ASan + UBSan build in ./build-asan
#   scripts/test.sh --tsan      ThreadSanitizer build in ./build-tsan with
#                               clang and LLVM's OpenMP runtime (TSan cannot
#                               be combined with ASan)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

EXTRA=()
CTEST_EXTRA=()
SLOT_KB=
if [ "${1:-}" = "--sanitize" ]; then
  export TARVEK_BUILD_DIR="${TARVEK_BUILD_DIR:-build-asan}"
  export TARVEK_BUILD_TYPE=Debug
  EXTRA=(-DTARVEK_SANITIZE=address,undefined)
  # Leaks are checked, with the full unwinder at every allocation: the
  # suppressions name platform functions, which a fast (frame-pointer) stack
  # through Qt's libraries would miss or attribute to the wrong caller.
  export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:${ASAN_OPTIONS:-}"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=1:${LSAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
  # The long replay (every seed of the edit replay, whose every fifth seed
  # runs in tst_project_replay): one of its functions ran past 25 minutes
  # under the full unwinder.
  CTEST_EXTRA=(-LE long)
  # A window test takes up to 2.4 GB under ASan, an engine test under 0.8.
  SLOT_KB=800000
elif [ "${1:-}" = "--tsan" ]; then
  export TARVEK_BUILD_DIR="${TARVEK_BUILD_DIR:-build-tsan}"
  export TARVEK_BUILD_TYPE=Debug
  # Clang with LLVM's OpenMP runtime, whose Archer tool tells ThreadSanitizer
  # about the barriers and tasks of the OpenMP regions (GCC's libgomp is not
  # instrumented: TSan would report races inside every parallel loop).
  llvm_dir="$(dirname "$(readlink -f "$(command -v clang++)")")/.."
  archer="$(readlink -f "$llvm_dir/lib/libarcher.so")"
  if [ ! -f "$archer" ]; then
    echo "test.sh: libarcher.so of $(clang++ --version | head -n 1) not found (package libomp-dev)" >&2
    exit 1
  fi
  EXTRA=(-DTARVEK_SANITIZE=thread -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  TSAN_RUN=1
  # Under TSan a window test takes up to 3.1 GB.
  SLOT_KB=1050000
fi
BUILD_DIR="${TARVEK_BUILD_DIR:-build}"
# CTest's limit per test (QtTest's per function lies above it, set by the
# build): instrumented builds run many times slower (with the full unwinder
# at every allocation a main-window test takes over ten minutes on a busy
# machine).
TEST_TIMEOUT=600
if [ ${#EXTRA[@]} -gt 0 ]; then
  TEST_TIMEOUT=3600
fi

# The build runs instrumented generators (OpenMP ones too): same settings.
if [ -n "${TSAN_RUN:-}" ]; then
  export OMP_TOOL_LIBRARIES="$archer"
  export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp:halt_on_error=1:second_deadlock_stack=1:print_suppressions=1:${TSAN_OPTIONS:-}"
fi

start=$(date +%s)
scripts/build.sh "${EXTRA[@]}"
built=$(date +%s)
echo "build took $((built - start)) s"

# CTest starts one test per core while the "memory" slots they claim (three
# for a window test, one for any other; see tarvek_claim_test_memory) fit in
# the memory available once the build is done (at least three slots, so
# that a window test can run). TARVEK_TEST_MEMORY_KB gives the memory to
# share out in its place, for two suites run side by side.
if [ -n "$SLOT_KB" ]; then
  memory_kb=${TARVEK_TEST_MEMORY_KB:-$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)}
  slots=$(( memory_kb / SLOT_KB ))
  [ "$slots" -ge 3 ] || slots=3
  RESOURCE_SPEC="$(mktemp "${TMPDIR:-/tmp}/tarvek-resources.XXXXXX.json")"
  trap 'rm -f "$RESOURCE_SPEC"' EXIT
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"memory": [{"id": "0", "slots": %d}]}]}\n' \
    "$slots" > "$RESOURCE_SPEC"
  CTEST_EXTRA+=(--resource-spec-file "$RESOURCE_SPEC")
fi

set +e
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout "$TEST_TIMEOUT" "${CTEST_EXTRA[@]}"
rc=$?
set -e
echo "tests took $(( $(date +%s) - built )) s"
# Every suppression that matched in any test, with its count.
if [ ${#EXTRA[@]} -gt 0 ]; then
  scripts/matched-suppressions.sh "$BUILD_DIR/Testing/Temporary/LastTest.log"
fi
exit $rc
