// Columns of choosers in an element table, as wide as the texts their
// choosers offer need (ZynChooserWidthForEntries). Measured with the
// choosers themselves: their style sheet sets their font, padding and arrow.
#pragma once

#include <initializer_list>

class QTableView;

namespace ZynChooserColumns {

// The room around a chooser in its cell (the delegates centre it 8 px
// narrower than the cell).
constexpr int kEditorMargins = 8;

// The width a cell of the column needs to show every entry of its row's
// chooser whole; at least `minimum` and the column title's width.
int Needed(const QTableView* table, int column, int minimum = 0);

// Each `fitted` column fixed at its need; `stretched` takes the rest and at
// least its need (and `stretchedMinimum`). The table is kept at least as
// wide as its shown columns so need.
void Fit(QTableView* table, int stretched, int stretchedMinimum, std::initializer_list<int> fitted);

} // namespace ZynChooserColumns
