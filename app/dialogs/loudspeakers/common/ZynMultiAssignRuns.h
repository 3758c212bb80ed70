// The element runs the multi-assign dialogs share: copies of the start list
// as until list, and the walk from the start to the until element.
#pragma once

#include <QComboBox>

#include <vector>

namespace ZynMultiAssignRuns {
// Refills `until` with copies (text and data) of the `start` items from
// `first` on, at most `limit` of them (negative: all), and selects the item
// whose text was selected before; when there is none, the first item or,
// with `lastWhenLost`, the last.
void FillUntilList(const QComboBox& start, QComboBox& until, int first, int limit, bool lastWhenLost);
// Indexes of the start items from the current one on, up to and including
// the until element, stopping before any item beyond it (above it when the
// until element is above the start element, below it otherwise). Empty when
// either list has no current item.
std::vector<int> RunIndexes(const QComboBox& start, const QComboBox& until);
// Appends one item per number: text the number, item data the number.
void AddElementItems(QComboBox& combo, const std::vector<int>& elements, int current);
} // namespace ZynMultiAssignRuns
