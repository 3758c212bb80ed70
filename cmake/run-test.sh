#!/usr/bin/env bash
# Runs one test executable with a private HOME, XDG folders and TMPDIR, so no
# test touches the real user's files. $1: Qt platform (offscreen or xcb).
set -u
platform="$1"; shift
root="$(mktemp -d "${TMPDIR:-/tmp}/tarvek-test.XXXXXX")"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/runtime" "$root/tmp"
chmod 700 "$root/runtime"
export HOME="$root/home"
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache"
export XDG_RUNTIME_DIR="$root/runtime" TMPDIR="$root/tmp"
export QT_QPA_PLATFORM="$platform"
# VTK text (OpenGL failures under Xvfb) goes to stderr instead of nowhere.
export TARVEK_VTK_OUTPUT=stderr
if [ "$platform" = "xcb" ]; then
  export LIBGL_ALWAYS_SOFTWARE=1
  # Each window test gets an X server of its own: tests that run in parallel
  # on one server take the input focus from each other, and a test that needs
  # the active window (shortcuts) then fails at random. -displayfd lets the
  # server pick a free display and say which once it is ready; -noreset keeps
  # it from resetting (and refusing connections) when its last client leaves.
  if command -v Xvfb >/dev/null 2>&1; then
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$root/display" 2>"$root/xvfb.log" &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$root"' EXIT
    for _ in $(seq 1 200); do
      [ -s "$root/display" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ ! -s "$root/display" ]; then
      echo "run-test.sh: Xvfb did not start" >&2
      cat "$root/xvfb.log" >&2
      exit 1
    fi
    export DISPLAY=":$(head -n 1 "$root/display")"
  elif [ -z "${DISPLAY:-}" ]; then
    echo "run-test.sh: no Xvfb and no display for a window test" >&2
    exit 1
  fi
fi
"$@"
