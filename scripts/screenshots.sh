#!/usr/bin/env bash
# Pictures of the main road's windows: the main window, the object-settings
# panels, each page of the loudspeaker insert dialog, of the processor window
# for each processor type and of the measurement view's trace table, and
# every other window of the main window, as the form walk of
# tst_main_labelsfit shows them on an X server of 1366 x 768 (or 1920 x 1080
# with --large); then the top view with a small box picked
# (tst_main_displaytoggles). The PNGs go to OUTDIR (default
# build/screenshots); the walk's report of cut texts is printed and gives the
# exit status.
#
#   scripts/screenshots.sh [--large] [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
size="1366x768"
if [ "${1:-}" = "--large" ]; then
  size="1920x1080"
  shift
fi
build="${TARVEK_BUILD_DIR:-build}"
out="${1:-$build/screenshots}"
cmake --build "$build" --target tst_main_labelsfit tst_main_displaytoggles -j 3
mkdir -p "$out"
home="$(mktemp -d "${TMPDIR:-/tmp}/tarvek-shots.XXXXXX")"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
env HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 TARVEK_SCREENSHOT_DIR="$(cd "$out" && pwd)" \
  TARVEK_SCREEN_SIZE="$size" xvfb-run -a -s "-screen 0 ${size}x24" \
  "$build/app/main/tests/tst_main_labelsfit"
env HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 TARVEK_SCREENSHOT_DIR="$(cd "$out" && pwd)" \
  xvfb-run -a -s "-screen 0 ${size}x24" \
  "$build/app/main/tests/tst_main_displaytoggles" pickedSmallBoxStaysInSightInTopView
