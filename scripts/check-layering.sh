#!/usr/bin/env bash
# Model, prediction, processor and project-file code stays free of QtWidgets:
# only files in a ui/ folder of those areas may include widget headers.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
widget_headers='QtWidgets|QWidget|QDialog|QMainWindow|QMessageBox|QApplication|QLabel|QPushButton|QLineEdit|QComboBox|QCheckBox|QSpinBox|QDoubleSpinBox|QTableView|QTreeView|QListView|QLayout|QHBoxLayout|QVBoxLayout|QGridLayout|QFileDialog|QProgressDialog|QAction|QMenu|QToolBar|QStatusBar|QTabWidget|QStyle|QProxyStyle|QAbstractButton|QRadioButton|QGroupBox|QScrollArea|QSplitter|QStackedWidget|QHeaderView|QStyledItemDelegate|QGraphicsView|QToolButton|QSlider|QProgressBar|QFrame|QTextEdit|QPlainTextEdit|QInputDialog|QColorDialog|QDockWidget|QVTKOpenGLNativeWidget'
status=0
for area in app/model app/prediction app/processors app/io/project; do
  [ -d "$area" ] || continue
  while IFS= read -r -d '' f; do
    case "$f" in */ui/*) continue ;; esac
    if grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](${widget_headers})(\.h)?[>\"]" "$f"; then
      echo "layering: $f includes a QtWidgets header" >&2
      status=1
    fi
  done < <(find "$area" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' \) -print0)
done
[ $status -eq 0 ] && echo "layering: ok"
exit $status
