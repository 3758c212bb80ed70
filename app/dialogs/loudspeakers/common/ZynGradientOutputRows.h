// The processor and output-channel choices of the two rows (front-facing
// and rear-facing group) of a gradient array's element table, shared by the
// gradient insert page and the gradient object-settings panel. Each row
// holds a processor combo box and an output-channel combo box, reached
// through their cell frames. While both rows use processors of the same
// type, an output chosen in one row is not offered in the other; when the
// types differ each row offers its own processor's list.
#pragma once

#include <QStringList>

class QComboBox;
class QTableWidget;
class ZynProject;

namespace ZynGradientOutputRows {

// Columns of the element table, the same on the insert page and the panel.
enum Column {
    IdColumn,
    ModelColumn,
    FacingColumn,
    CentreLineColumn,
    ProcessorColumn,
    OutputColumn,
    PolarityColumn
};

// "Select Channel" followed by the outputs of the project's processor named
// `processor` in output order; "Select Channel" alone when there is none.
QStringList ChannelList(const ZynProject* project, const QString& processor);
// "Select Processor" followed by the project's processors (column-array
// processors left out).
QStringList ProcessorList(const ZynProject* project);
// True only when both processors exist and their type names are equal: a
// row may still name a processor the project no longer has.
bool SameProcessorType(const ZynProject* project, const QString& first, const QString& second);
// Replaces the items of `combo` with `items` and shows its former text again
// (the first item when the list lacks it), signals blocked.
void RefillKeepingText(QComboBox* combo, const QStringList& items);

// The combo boxes of both rows; a missing one is null.
struct Combos
{
    QComboBox* processor[2] = { nullptr, nullptr };
    QComboBox* output[2] = { nullptr, nullptr };
    Combos() = default;
    explicit Combos(QTableWidget* table);
    // Current index of a row's processor combo box, -1 when it is missing.
    int ProcessorIndex(int row) const;
    QString ProcessorText(int row) const;
};

enum class OutputChange {
    Missing, // an output-channel combo box is missing: nothing changed
    TypesDiffer, // both rows on processors of different types
    Separated, // the rows' lists now leave out each other's output
};

// Brings the other row's list in line after the output of `row` (0, 1, or
// -1 when unknown) changed. With different processor types the other row
// gets its own processor's full list back (when `row` is known).
OutputChange SeparateAfterOutputChange(const ZynProject* project, QTableWidget* table, int row);

// After a fill: with both rows on a processor, each row's list leaves out
// the other's output (same type) or is its own processor's full list.
void ExcludeAssignedChannels(const ZynProject* project, QTableWidget* table);

} // namespace ZynGradientOutputRows
