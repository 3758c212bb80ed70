// Point tables of the free-draw and visual-aid insert windows and the
// ground-plane dialog: one row per point, a label in column 0 and a framed
// number field in each further cell, plus the row editing and layer-list
// filling the two insert windows share.
#pragma once

#include "common/ZynUnitManager.h"

#include <QString>

class QComboBox;
class QKeyEvent;
class QPushButton;
class QTableWidget;
class QWidget;
class ZynDoubleSpinBox;
class ZynProject;

namespace ZynPointInsertTable {

// Form parts the insert windows share: the add and remove buttons, the
// point table's frame and style sheet, and the Cancel and Insert buttons.
void StyleRowButtons(QPushButton* add, QPushButton* remove);
void StyleTable(QTableWidget* table);
void StyleFooterButtons(QPushButton* cancel, QPushButton* insert);

// Headers hidden, no edit triggers, no selection, 29-pixel rows, columns
// 252, 73, 73, 73 with the last stretching.
void SetUpTable(QTableWidget* table);

// A number field of 58 x 22 (range +-99999.99, step 1, centred, no buttons)
// in a 72 x 28 frame with margins 6, 2, 2, 2, placed as the cell widget.
ZynDoubleSpinBox* PlaceFramedSpinBox(QTableWidget* table, int row, int column, ZynUnitType unitType);

// Inserts a row at `row` (the end for -1): the label "  Point %1" and the
// three fields showing `values` (already in the display unit). Returns the row.
int InsertPointRow(QTableWidget* table, const double values[3], int row, const ZynUnitType unitTypes[3]);

// Labels rows from `first` to the end "Point %1" with their 1-based position.
void RenumberRows(QTableWidget* table, int first);

// Clears the selection, sets single selection and selects the row.
void SelectRow(QTableWidget* table, int row);

// Inserts a zero row after the current one, renumbers the rows after it and
// makes it the current, selected row.
void InsertRowAfterCurrent(
    QTableWidget* table, int& rowCount, int& currentRow, const ZynUnitType unitTypes[3]);

// Removes the current row when more than two remain (`rowCount` and
// `currentRow` follow); false, nothing changed, otherwise.
bool DeleteCurrentRow(QTableWidget* table, int& rowCount, int& currentRow);

// The three field values of a row; false when a cell has no field.
bool ReadRow(const QTableWidget* table, int row, double values[3]);

// The second default point's first coordinate: 10 m in the display unit,
// 30 for a project set to "Feet" and 360 for "Inches".
double SecondDefaultDistance(const ZynProject* project);

// Lists the project's unlocked non-drawing layers with the current one
// selected and enables `insertButton` only when one is listed. Without a
// project the list stays empty and the button unchanged.
void FillLayerList(QComboBox* layerList, QPushButton* insertButton, const ZynProject* project);

// "Position (ft)": the text followed by the short distance unit in parentheses.
QString WithUnit(const QString& text);

// Return without modifier or keypad Enter: the insert windows' confirm keys.
bool IsInsertKey(const QKeyEvent* event);

// Shows the insert windows' warning under the title "Insert geometry error".
void ShowGeometryWarning(const QString& text);

} // namespace ZynPointInsertTable
