#!/usr/bin/env bash
# The layering checker on small fixture trees: it accepts the allowed
# includes and refuses each kind of violation it checks (an upward include by
# its path below app/ is the build's to refuse: the test layering_build).
set -uo pipefail
checker="$1"
fail=0
tree="$(mktemp -d)"
qt="$(mktemp -d)"
trap 'rm -rf "$tree" "$qt"' EXIT

# A QtWidgets include folder of its own: every header there is a widget header.
mkdir -p "$qt/QtWidgets"
touch "$qt/QtWidgets/"{QtWidgets,QWidget,QTableWidget,QDoubleSpinBox,qwidget.h}
export QT_WIDGETS_INCLUDE_DIR="$qt/QtWidgets"

file() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "$2" > "$tree/$1"; }
expect() { # expect ok|fail DESCRIPTION [checker arguments]
  local want="$1" what="$2"
  shift 2
  if (cd "$tree" && "$checker" "$tree" "$@") > /dev/null 2>&1; then result=ok; else result=fail; fi
  if [ "$result" != "$want" ]; then echo "FAIL: $what (checker said $result)"; fail=1; else echo "PASS: $what"; fi
  rm -rf "${tree:?}"/*
}

file app/main/ZynHomePage.cpp '#include "panels/ZynLayerPanel.h"
#include <QWidget>
#include "view3d/windows/ZynModelSpaceView.h"'
file app/main/tests/tst_home.cpp '#include "main/ZynHomePage.h"'
file app/measurement/windows/ZynTraceWindow.cpp '#include "dialogs/processors/ZynPlot.h"'
file app/model/systems/windows/ZynUpdateWindow.cpp '#include <QtWidgets/QTableWidget>'
file app/view3d/windows/ZynModelSpaceView.cpp '#include <QVTKOpenGLNativeWidget.h>
#include "widgets/ZynTableView.h"'
file app/view3d/ZynCanvasManager.cpp '#include "model/project/ZynProject.h"
#include "io/project/ZynArchive.h"
#include <vtkActor.h>'
file app/view3d/tests/tst_canvas.cpp '#include "view3d/windows/ZynModelSpaceView.h"'
file app/view3d/windows/tests/tst_view.cpp '#include "view3d/windows/ZynModelSpaceView.h"
#include "main/ZynHomePage.h"'
file app/model/project/tests/tst_project.cpp '#include "model/scene/vtk/ZynActor.h"'
file app/prediction/ZynDriver.cpp '#include "prediction/core/ZynKernel.h"
#include "model/scene/ZynObject.h"
#include "io/project/ZynArchive.h"'
file widgets/ZynSpin.cpp '#include <QDoubleSpinBox>
#include "style/ZynStyle.h"
#include "common/ZynUtils.h"'
expect ok "each layer includes its own and lower layers; window folders use widgets"

file app/model/project/ZynProject.cpp '#include <QtWidgets/QWidget>'
expect fail "engine code includes a widget header with its module folder"

file app/model/project/ZynProject.cpp '#include <QTableWidget>'
expect fail "engine code includes a widget header without its module folder"

file app/io/exchange/ZynDXFModel.cpp '#include <qwidget.h>'
expect fail "exchange code includes a lower-case widget header"

file app/view3d/ZynActor.cpp '#include <QVTKOpenGLNativeWidget.h>'
expect fail "the scene part includes VTK's Qt widget"

file app/processors/ZynProcessor.cpp '#include "widgets/ZynColourWidget.h"'
expect fail "processor code includes the widget library"

file app/model/project/ZynProject.cpp '#include "view3d/ZynSceneBuilder.h"
#include "io/project/ZynArchive.h"'
expect ok "an upward include by its path below app/ is left to the include roots"

file app/view3d/ZynCanvasManager.cpp '#include "./windows/ZynCanvasWindows.h"'
expect fail "the scene part includes a window header by a relative path"

# A quoted include is looked up beside the including file first.
file app/view3d/windows/ZynCanvasWindows.h ''
file app/view3d/ZynCanvasManager.cpp '#include "windows/ZynCanvasWindows.h"'
expect fail "the scene part includes a window header by its path beside it"

file app/model/project/tests/fixtures/ZynProjectFixture.h '#include "model/project/ZynProject.h"'
file app/model/project/tests/tst_project.cpp '#include "fixtures/ZynProjectFixture.h"
#include "tst_project.moc"'
file app/view3d/windows/ZynModelSpaceView.cpp '#include "ZynCanvasWindows.h"'
expect ok "quoted includes of files beside the including file in its own layer"

# The folder decides, whatever the build lists.
file app/view3d/CMakeLists.txt 'target_sources(TarvekGui PRIVATE ZynModelSpaceView.h ZynModelSpaceView.cpp)'
file app/view3d/ZynModelSpaceView.cpp '#include <QVTKOpenGLNativeWidget.h>'
expect fail "a file of app/view3d/ outside windows/ includes VTK's Qt widget"

file app/view3d/overlays/ZynOverlay.cpp '#include "view3d/ZynCanvasManager.h"'
expect fail "a new folder below app/view3d/ without a layer"

file widgets/ZynBanner.cpp '  #  include "app/dialogs/loudspeakers/ZynInsert.h"'
expect fail "widget library includes a dialog through the repository root"

file common/ZynUtils.cpp '#include "app/preferences/ZynSettingsDialog.h"'
expect fail "common library includes a preferences window by its full path"

file app/model/project/ZynProject.cpp '#include "app/view3d/ZynSceneBuilder.h"'
expect fail "model includes the scene view through the repository root"

file app/venue/ZynHall.cpp '#include "common/ZynUtils.h"'
expect fail "a new folder below app/ without a layer"

file app/model/project/ZynProject.cpp '#include "../scene/ZynObject.h"
#include "../../../common/ZynUtils.h"'
expect ok "relative includes of the same and a lower layer"

file app/model/project/ZynProject.cpp '#include "../../view3d/ZynSceneBuilder.h"'
expect fail "a relative upward include"

file app/model/scene/ZynObject.cpp '#include "./../../io/exchange/ZynDXFModel.h"'
expect fail "a relative upward include through ./"

file app/prediction/core/ZynKernel.inc '#include "../ZynDriver.h"'
expect fail "a relative upward include in a .inc file"

exit $fail
