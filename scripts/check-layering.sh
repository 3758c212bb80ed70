#!/usr/bin/env bash
# Layering rules of the source tree:
# - model, prediction, processor, project-file, report-export and measurement
#   code stays free of QtWidgets: only files in a ui/ folder of those areas may
#   include widget headers;
# - the window folders (built into TarvekGui) sit on top: no file outside
#   them includes a header from them.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
widget_headers='QtWidgets|QWidget|QDialog|QMainWindow|QMessageBox|QApplication|QLabel|QPushButton|QLineEdit|QComboBox|QCheckBox|QSpinBox|QDoubleSpinBox|QTableView|QTreeView|QListView|QLayout|QHBoxLayout|QVBoxLayout|QGridLayout|QFileDialog|QProgressDialog|QAction|QMenu|QToolBar|QStatusBar|QTabWidget|QStyle|QProxyStyle|QAbstractButton|QRadioButton|QGroupBox|QScrollArea|QSplitter|QStackedWidget|QHeaderView|QStyledItemDelegate|QGraphicsView|QToolButton|QSlider|QProgressBar|QFrame|QTextEdit|QPlainTextEdit|QInputDialog|QColorDialog|QDockWidget|QVTKOpenGLNativeWidget'
# The window folders under app/, as in app/CMakeLists.txt (TARVEK_GUI_AREAS).
window_folders='main|dialogs|panels|preferences|measurement/ui'
status=0
areas=()
for area in app/model app/prediction app/processors app/io/project app/io/exchange/reports app/measurement; do
  [ -d "$area" ] && areas+=("$area")
done
if [ ${#areas[@]} -gt 0 ]; then
  hits="$(grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](${widget_headers})(\.h)?[>\"]" "${areas[@]}" \
    | grep -v '/ui/' || true)"
  if [ -n "$hits" ]; then
    echo "$hits"
    echo "layering: the lines above include a QtWidgets header" >&2
    status=1
  fi
fi
dirs=()
for dir in app common style widgets tests; do
  [ -d "$dir" ] && dirs+=("$dir")
done
if [ ${#dirs[@]} -gt 0 ]; then
  hits="$(grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](app/)?(${window_folders})/" "${dirs[@]}" \
    | grep -vE "^app/(${window_folders})/" || true)"
  if [ -n "$hits" ]; then
    echo "$hits"
    echo "layering: the lines above include a header of a window folder" >&2
    status=1
  fi
fi
[ $status -eq 0 ] && echo "layering: ok"
exit $status
