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
  if [ -z "${DISPLAY:-}" ]; then
    exec_prefix=(xvfb-run -a -s "-screen 0 1920x1080x24")
  else
    exec_prefix=()
  fi
else
  exec_prefix=()
fi
"${exec_prefix[@]}" "$@"
