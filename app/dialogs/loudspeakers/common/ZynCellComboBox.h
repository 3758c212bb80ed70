// The combo box a QTableWidget cell shows: the cell widget itself, or the
// first combo box inside it (the grids of the loudspeaker pages put each
// combo box into a frame).
#pragma once

class QComboBox;
class QTableWidget;

// Null for a null table, an empty cell or a cell without a combo box.
QComboBox* GetCellComboBox(QTableWidget* table, int row, int column);
