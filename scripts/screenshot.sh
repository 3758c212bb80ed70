#!/usr/bin/env bash
# Redraws docs/main-window.png: the main window after the README's first
# prediction, taken by the first-prediction test on an X server of its own
# with an empty home folder (see cmake/run-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR="${TARVEK_BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${TARVEK_BUILD_TYPE:-RelWithDebInfo}"
fi
cmake --build "$BUILD_DIR" --target tst_main_firstprediction -j "$(nproc)"
mkdir -p docs
TARVEK_SCREENSHOT="$PWD/docs/main-window.png" \
  cmake/run-test.sh xcb "$BUILD_DIR/app/main/tests/tst_main_firstprediction" firstPrediction
echo "wrote docs/main-window.png"
