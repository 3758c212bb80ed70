// Finds the number field placed in a table cell.
#pragma once

class QTableWidget;
class ZynDoubleSpinBox;

// The cell widget when it is a ZynDoubleSpinBox, else the first one among
// its descendants; null for an empty cell or a widget without one.
ZynDoubleSpinBox* GetTableSpinBox(const QTableWidget* table, int row, int column);
