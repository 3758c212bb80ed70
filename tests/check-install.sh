#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# (offscreen, in the test runner's fresh home folder) until its log says the
# main window is built: it must run on the installed libraries and copy the
# installed help pages, never on files of the build tree. Then ends it.
# $1: cmake; $2: the build folder.
set -uo pipefail
cmake="$1"
build="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/tarvek-install.XXXXXX")"
prefix="$work/prefix"
pid=""
end_program() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
  fi
  [ -n "$pid" ] && wait "$pid" 2>/dev/null
  pid=""
}
trap 'end_program; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/program.out" ]; then
    echo "--- program output" >&2
    tail -n 40 "$work/program.out" >&2
  fi
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" > "$work/install.out" 2>&1 \
  || { cat "$work/install.out" >&2; fail "cmake --install"; }

common="$(find "$prefix" -name libZynCommon.so -print -quit)"
[ -n "$common" ] || fail "libZynCommon.so not installed"
libdir="$(dirname "$common")"
for f in bin/tarvek3d share/tarvek3d/Help/index.html share/applications/tarvek3d.desktop \
  share/icons/hicolor/scalable/apps/tarvek3d.svg share/icons/hicolor/48x48/apps/tarvek3d.png \
  share/icons/hicolor/256x256/apps/tarvek3d.png; do
  [ -f "$prefix/$f" ] || fail "$f not installed"
done
for lib in ZynCommon ZynStyle ZynWidgets; do
  [ -f "$libdir/lib$lib.so" ] || fail "lib$lib.so not installed beside libZynCommon.so"
done
echo "installed into $prefix, libraries in ${libdir#"$prefix"/}"
if command -v desktop-file-validate > /dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/tarvek3d.desktop" || fail "desktop entry not valid"
fi
exec_line="$(sed -n 's/^Exec=//p' "$prefix/share/applications/tarvek3d.desktop")"
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "desktop entry starts '$exec_line', not the installed program"

# A start from elsewhere than the build tree, under a key of its own.
cd "$work" || fail "cd $work"
TARVEK_INSTANCE_KEY="install-test-$$" "$prefix/bin/tarvek3d" > "$work/program.out" 2>&1 &
pid=$!
marker="Home Screen GUI Initialization completed"
built=""
for _ in $(seq 1 1200); do
  if grep -qs "$marker" "$HOME/Tarvek 3D/Logs/"Tarvek3D_Log_*.log; then
    built=1
    break
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$built" ]; then
  kill -0 "$pid" 2>/dev/null && fail "no '$marker' in the log within 120 s"
  wait "$pid"
  status=$?
  pid=""
  fail "the installed program ended with status $status before its main window was built"
fi
echo "main window built: $(grep -h "$marker" "$HOME/Tarvek 3D/Logs/"Tarvek3D_Log_*.log | head -n 1)"

for lib in ZynCommon ZynStyle ZynWidgets; do
  loaded="$(grep -o "/[^ ]*/lib$lib\.so[^ ]*" "/proc/$pid/maps" | head -n 1)"
  [ "$loaded" = "$libdir/lib$lib.so" ] || fail "lib$lib.so loaded from '${loaded:-nowhere}', not from $libdir"
done
page="$(find "${XDG_DATA_HOME:-$HOME/.local/share}" -path '*/Help/index.html' -print -quit)"
[ -n "$page" ] || fail "the installed help pages were not copied into the application-data folder"
cmp -s "$page" "$prefix/share/tarvek3d/Help/index.html" || fail "$page differs from the installed page"

end_program
echo "PASS: the installed program starts, builds its main window on the installed libraries and help"
