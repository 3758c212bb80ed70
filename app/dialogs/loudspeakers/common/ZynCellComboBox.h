// The combo box a QTableWidget cell shows: the cell widget itself, or the
// first combo box inside it (the grids of the loudspeaker pages put each
// combo box into a frame).
#pragma once

class QComboBox;
class QFrame;
class QTableWidget;
class ZynCustomComboBox;

// Null for a null table, an empty cell or a cell without a combo box.
QComboBox* GetCellComboBox(QTableWidget* table, int row, int column);

// A combo box for an element-table cell: no parent, its own delegate, 28
// pixels high.
ZynCustomComboBox* NewCellComboBox();

// The cell widget of `combo`: a frame whose horizontal layout (margins 4, 0,
// 4, 0, vertically centred) holds it and which carries the combo's address
// in the dynamic property `frameProperty`.
QFrame* WrapCellComboBox(ZynCustomComboBox* combo, const char* frameProperty);
