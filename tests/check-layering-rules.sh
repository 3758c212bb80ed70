#!/usr/bin/env bash
# The layering checker on small fixture trees: it accepts the allowed
# includes and refuses each kind of violation.
set -uo pipefail
checker="$1"
fail=0
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

file() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "$2" > "$tree/$1"; }
expect() { # expect ok|fail DESCRIPTION
  if "$checker" "$tree" > /dev/null 2>&1; then result=ok; else result=fail; fi
  if [ "$result" != "$1" ]; then echo "FAIL: $2 (checker said $result)"; fail=1; else echo "PASS: $2"; fi
  rm -rf "${tree:?}"/*
}

file app/main/ZynHomePage.cpp '#include "panels/ZynLayerPanel.h"'
file app/main/tests/tst_home.cpp '#include "main/ZynHomePage.h"'
file app/measurement/ui/ZynTraceWindow.cpp '#include "dialogs/processors/ZynPlot.h"'
file app/model/project/ui/ZynEditor.cpp '#include <QWidget>'
file app/model/project/ZynProject.cpp '#include "measurement/ZynMeasurementViewerData.h"'
file widgets/ZynSpin.cpp '#include <QDoubleSpinBox>'
expect ok "window folders include each other; engine code includes engine headers"

file app/model/project/ZynProject.cpp '#include <QWidget>'
expect fail "engine code includes a widget header"

file app/view3d/ZynCanvasManager.cpp '#include "main/ZynHomePage.h"'
expect fail "3D view includes the main window"

file widgets/ZynBanner.cpp '  #  include <dialogs/loudspeakers/ZynInsert.h>'
expect fail "widget library includes a dialog"

file app/measurement/ZynTraces.cpp '#include "measurement/ui/ZynTraceWindow.h"'
expect fail "measurement data includes a viewer window"

file common/ZynUtils.cpp '#include "app/preferences/ZynSettingsDialog.h"'
expect fail "common library includes a preferences window by its full path"

exit $fail
