#!/usr/bin/env bash
# The layering rules the build cannot see. The engine's layers are libraries
# compiled against include roots that hold only their own layer and those
# below (app/CMakeLists.txt, cmake/TarvekLayers.cmake; the test
# layering_build shows it), so an upward include by its path below app/ does
# not compile. What the compiler finds without those roots is checked here.
# Layers, lowest first:
#   0 common/
#   1 widgets/, style/
#   2 app/model/, app/processors/, app/prediction/core/ (TarvekModel,
#     TarvekPredictionCore); app/model/scene/vtk/ is the model's own 3D
#     vocabulary (actors, glyphs, sources, the gizmo, colour tables, render
#     batches), which the model builds and holds and the views show
#   3 app/prediction/, app/io/, app/measurement/ (TarvekEngine)
#   4 app/view3d/ outside windows/, the scene part of the 3D view (TarvekScene)
#   5 the window folders (TarvekGui): app/main/, app/dialogs/, app/panels/,
#     app/preferences/, app/measurement/windows/, app/model/systems/windows/ and
#     app/view3d/windows/
# Tests, benchmarks and fuzz targets sit on top of the engine (layer 4), those
# of the window folders and of app/view3d/ on top of everything (layer 5).
# - Outside layers 1 and 5 no file includes a widget header: a header of
#   Qt's QtWidgets include folder (with or without "QtWidgets/"), VTK's Qt
#   widget headers (QVTK...) or a header of ZynWidgets or ZynStyle (whose
#   include folder, the repository's root, every library sees).
# - A relative include does not reach a higher layer: one that starts with
#   "./" or "../", or a quoted one naming a file beside the including file
#   (which the compiler finds there first), resolved against the including
#   file's folder, and one through the repository's root ("app/...").
# - Every source file below app/ is in a layer: a new folder gets one here
#   (below app/view3d/ only windows/, tests/ and bench/ have one).
# Sources are .h, .cpp, .hpp and .inc files.
# Usage: check-layering.sh [ROOT]
#   ROOT      the source tree (default: this script's tree)
# The QtWidgets folder is $QT_WIDGETS_INCLUDE_DIR, else found beside Qt's
# other headers.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

qt_widgets="${QT_WIDGETS_INCLUDE_DIR:-}"
if [ -z "$qt_widgets" ]; then
  for candidate in "$(qmake -query QT_INSTALL_HEADERS 2>/dev/null || true)/QtWidgets" \
    /usr/include/*/qt5/QtWidgets /usr/include/qt5/QtWidgets; do
    if [ -d "$candidate" ]; then
      qt_widgets="$candidate"
      break
    fi
  done
fi
if [ ! -d "$qt_widgets" ]; then
  echo "layering: Qt's QtWidgets include folder not found (set QT_WIDGETS_INCLUDE_DIR)" >&2
  exit 2
fi

sources=()
for dir in app common style widgets tests fuzz; do
  [ -d "$dir" ] && sources+=("$dir")
done
[ ${#sources[@]} -gt 0 ] || { echo "layering: ok"; exit 0; }

# "file<TAB>line<TAB>included name<TAB>< or \"" of every #include in the tree.
includes="$(grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.inc' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' "${sources[@]}" \
  | sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"].*/\1\t\2\t\4\t\3/' || true)"

# Every source file of the tree: those below app/ must be in a layer, and a
# quoted include is first looked up beside the including file.
tree_sources="$(find "${sources[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.inc' \) \
  2>/dev/null | tr '\n' ' ' || true)"

report="$(printf '%s\n' "$includes" | awk -F'\t' -v qtdir="$qt_widgets" -v treesources="$tree_sources" '
  BEGIN {
    list = "ls \"" qtdir "\""
    while ((list | getline name) > 0)
      widget[name] = 1
    close(list)
    n = split(treesources, parts, " ")
    for (i = 1; i <= n; ++i)
      present[parts[i]] = 1
  }
  function windowfolder(p) {
    return p ~ /^(main|dialogs|panels|preferences|measurement\/windows|model\/systems\/windows|view3d\/windows)\//
  }
  # Layer of a header named by its path below app/ (or common/, widgets/, style/); -1: none.
  function layer(p) {
    sub(/^app\//, "", p)
    if (p ~ /^common\//) return 0
    if (p ~ /^(widgets|style)\//) return 1
    if (windowfolder(p)) return 5
    if (p ~ /^view3d\/[^\/]+$/) return 4
    if (p ~ /^view3d\//) return -1
    if (p ~ /^(model|processors|prediction\/core)\//) return 2
    if (p ~ /^(prediction|io|measurement)\//) return 3
    return -1
  }
  # An include of "./" or "../", or a quoted one found beside `file` (as the
  # compiler looks it up), resolved against the folder of `file`, as a path
  # from the root; any other name as written.
  function resolve(file, name, quoted,    n, i, m, parts, out, path, folder) {
    if (name !~ /^\.\.?\//) {
      folder = file
      sub(/\/[^\/]*$/, "", folder)
      if (!quoted || folder == file || !((folder "/" name) in present)) return name
      name = "./" name
    }
    n = split(file, parts, "/")
    m = 0
    for (i = 1; i < n; ++i) out[++m] = parts[i]
    n = split(name, parts, "/")
    for (i = 1; i <= n; ++i) {
      if (parts[i] == "" || parts[i] == ".") continue
      if (parts[i] == "..") { if (m > 0) --m; continue }
      out[++m] = parts[i]
    }
    path = out[1]
    for (i = 2; i <= m; ++i) path = path "/" out[i]
    return path
  }
  # Layer of a source file of the tree.
  function filelayer(f,    p) {
    if (f ~ /^(tests|fuzz)\//) return 4
    p = f
    sub(/^app\//, "", p)
    if (f ~ /^app\// && (windowfolder(p) || p ~ /^view3d\/(.*\/)?(tests|bench)\//)) return 5
    if (f ~ /^app\// && p ~ /\/(tests|bench)\//) return 4
    return layer(f)
  }
  function widgetheader(name,    bare) {
    if (name ~ /^QtWidgets(\/|$)/ || name ~ /^QVTK[A-Za-z]*(\.h)?$/) return 1
    if (name ~ /^(widgets|style)\//) return 1
    bare = name
    return !(bare ~ /\//) && (bare in widget)
  }
  END {
    n = split(treesources, files, " ")
    for (i = 1; i <= n; ++i) {
      if (files[i] !~ /^app\// || filelayer(files[i]) >= 0) continue
      folder = files[i]
      sub(/\/[^\/]*$/, "", folder)
      if (!(folder in nolayer)) print "nolayer\t" folder
      nolayer[folder] = 1
    }
  }
  {
    file = $1; line = $2; name = resolve($1, $3, $4 == "\"")
    from = filelayer(file)
    if (from < 0) next
    if (from != 1 && from != 5 && widgetheader(name)) {
      print "widget\t" file ":" line ": " name
      next
    }
    # The include roots decide for the other includes.
    if (name == $3 && name !~ /^app\//) next
    to = layer(name)
    if (to <= from) next
    print "upward\t" file ":" line ": " $3 " (layer " from " includes layer " to ")"
  }')"

status=0
show() { # show KIND MESSAGE
  local hits
  hits="$(printf '%s\n' "$report" | awk -F'\t' -v kind="$1" '$1 == kind { print $2 }' | sort)"
  if [ -n "$hits" ]; then
    echo "$hits"
    echo "layering: $2" >&2
    status=1
  fi
}
show widget "the lines above include a widget header outside the widget and window layers"
show upward "the lines above include a header of a higher layer by a path the include roots do not govern"
show nolayer "the folders above have no layer: give them one in $0"

[ $status -eq 0 ] && echo "layering: ok"
exit $status
