#!/usr/bin/env bash
# The engine links no widget library: reads from the build tree the link
# command of an engine test executable and of the program, and fails when
# the engine's carries a widget library (Qt's widgets, ZynWidgets, ZynStyle,
# VTK's Qt or interaction-widget modules) or the program's carries none
# (then the probe itself is broken).
#   check-engine-link.sh BUILD_DIR ENGINE_EXECUTABLE PROGRAM_EXECUTABLE
set -uo pipefail
build="$1"
widget_libraries='lib(Qt5Widgets|Qt5OpenGL|Qt5PrintSupport|Qt5Svg|Qt5WebEngineWidgets|ZynWidgets|ZynStyle|vtkGUISupportQt[^/ ]*|vtkInteractionWidgets[^/ ]*)\.(so|a)'

link_command() { # the last command ninja runs to build $1: its link
  local target
  target="$(realpath --relative-to="$build" "$1")"
  local out
  if ! out="$("${NINJA:-ninja}" -C "$build" -t commands "$target" 2>&1)"; then
    printf 'engine link: ninja -t commands %s failed:\n%s\n' "$target" "$out" >&2
    return
  fi
  printf '%s\n' "$out" | tail -n 1
}

status=0
engine="$(link_command "$2")"
program="$(link_command "$3")"
if [ -z "$engine" ] || [ -z "$program" ]; then
  echo "engine link: no link command found for $2 or $3 (engine: '${engine:0:200}', program: '${program:0:200}')" >&2
  exit 1
fi
hits="$(printf '%s\n' "$engine" | tr ' ' '\n' | grep -E "$widget_libraries" | sort -u)"
if [ -n "$hits" ]; then
  echo "$hits"
  echo "engine link: $(basename "$2") links the widget libraries above" >&2
  status=1
fi
# grep reads to the end: with -q it would stop early and, under pipefail,
# the pipe's writer dying of SIGPIPE would read as "no widget library".
if ! printf '%s\n' "$program" | tr ' ' '\n' | grep -E "$widget_libraries" >/dev/null; then
  echo "engine link: $(basename "$3") links no widget library: the check does not see them" >&2
  status=1
fi
[ $status -eq 0 ] && echo "engine link: ok"
exit $status
