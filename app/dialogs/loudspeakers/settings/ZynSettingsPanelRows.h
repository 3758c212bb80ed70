// Rows of the object-settings panels that would make a panel wider than the
// page at 1366 x 768: their cells are split over two rows. Element tables
// keep a few rows in view when the page is short (the page scrolls instead).
#pragma once

class QBoxLayout;
class QTableView;

namespace ZynSettingsPanelRows {

// Moves the cells of `row` from index `first` on into a new row of the same
// direction, spacing and margins, placed right under `row` in its parent
// layout. Does nothing when `row` has no box layout as parent or no cell at
// `first`.
void SplitRow(QBoxLayout* row, int first);

// Gives `table` the minimum height that shows its header and `rows` rows of
// its default row height.
void KeepRowsInView(QTableView* table, int rows);

} // namespace ZynSettingsPanelRows
