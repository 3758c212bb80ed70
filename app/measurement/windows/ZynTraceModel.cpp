/*
 * Keeps the cells and choice lists of the trace table in step with the stored traces and
 * microphones. There is no central list of names: each row carries its own choices under the
 * Options role, new rows copy them from a neighbour, and adding, removing or renaming a name walks
 * through all rows. A row counts as live when its trace cell shows LiveTraceText, and that decides
 * whether its microphone text follows microphone changes. The private helpers read through the
 * base class and write through setData().
 */
#include "measurement/windows/ZynTraceModel.h"

namespace {

// InitialiseRow() makes these columns read-only and ClearComputedCells() empties them, so a column
// added here gets both treatments. The offset columns below are emptied on request and keep their
// edit flags.
constexpr int computedColumns[] = { ZynTraceModel::OutputChannelColumn, ZynTraceModel::RelativePeakColumn,
    ZynTraceModel::SplAColumn, ZynTraceModel::SplCColumn, ZynTraceModel::SplZColumn,
    ZynTraceModel::PeakSplColumn, ZynTraceModel::MaxPeakSplColumn };
constexpr int offsetColumns[] = { ZynTraceModel::ProcessorOffsetColumn, ZynTraceModel::RoomOffsetColumn,
    ZynTraceModel::ResultOffsetColumn };
constexpr int liveTraceColumns[]
    = { ZynTraceModel::MicrophoneColumn, ZynTraceModel::ResultTimeColumn, ZynTraceModel::StoreColumn };

// The lists are stored as QVariantList, which OptionTexts() turns back into strings in the same
// order.
QVariantList toVariants(const QStringList& texts)
{
    QVariantList values;
    values.reserve(texts.size());
    for (const QString& text : texts)
        values << text;
    return values;
}

} // namespace

// These texts are compared as well as shown: LiveTraceText marks a live row, and the other two
// stand for no choice made.
const QString ZynTraceModel::LiveTraceText = QStringLiteral("Live Trace");
const QString ZynTraceModel::SelectTraceText = QStringLiteral("Select Trace");
const QString ZynTraceModel::SelectMicrophoneText = QStringLiteral("Select Microphone");

ZynTraceModel::ZynTraceModel(QObject* parent)
    : ZynSettingsModel(ColumnCount, parent)
{
    // The labels go by position and must follow the Column enum: "Trace Name" at index 3 is
    // TraceNameColumn, and the two empty labels belong to the colour and store columns.
    SetHeaderLabels({ QString(), QStringLiteral("View"), QStringLiteral("View"), QStringLiteral("Trace Name"),
        QStringLiteral("Microphone"), QStringLiteral("Output Channel"), QStringLiteral("Result\nTime (ms)"),
        QStringLiteral("Rel. Peak\nImpulse (ms)"), QStringLiteral("Processor\nOffset (db)"),
        QStringLiteral("Room\nOffset (db)"), QStringLiteral("Result\nOffset (db)"),
        QStringLiteral("Avg SPL (A)"), QStringLiteral("Avg SPL (C)"), QStringLiteral("Avg SPL (Z)"),
        QStringLiteral("Linear Peak SPL"), QStringLiteral("Max\nLinear Peak SPL"), QString() });
}

QVariant ZynTraceModel::data(const QModelIndex& index, int role) const
{
    // Only the display text is withheld; the cell values stay readable through the other roles.
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColourColumn:
        case FrequencyViewColumn:
        case HeadroomViewColumn:
        case StoreColumn:
            // Drawn by the viewer's delegates.
            return {};
        default:
            break;
        }
    }
    return ZynSettingsModel::data(index, role);
}

void ZynTraceModel::setRowCount(int count)
{
    const int oldCount = rowCount();
    ZynSettingsModel::setRowCount(count);
    // Tests the real row count after the base class has acted, so shrinking or an unchanged count
    // leaves the existing rows alone.
    if (rowCount() <= oldCount)
        return;
    QStringList traceOptions { LiveTraceText, SelectTraceText };
    QStringList microphoneOptions { SelectMicrophoneText };
    if (oldCount > 0) {
        // Row oldCount - 1 was the last row before growing. Going from 2 to 5 rows copies the
        // lists of row 1 into rows 2, 3 and 4.
        traceOptions = OptionTexts(oldCount - 1, TraceNameColumn);
        microphoneOptions = OptionTexts(oldCount - 1, MicrophoneColumn);
    }
    for (int row = oldCount; row < rowCount(); ++row)
        InitialiseRow(row, traceOptions, microphoneOptions);
}

void ZynTraceModel::insertRow(int row)
{
    const int oldCount = rowCount();
    ZynSettingsModel::insertRow(row);
    if (rowCount() == oldCount)
        return;
    QStringList traceOptions { LiveTraceText, SelectTraceText };
    QStringList microphoneOptions { SelectMicrophoneText };
    if (oldCount > 0) {
        // The new row is already in place. Inserted at 0, it has pushed the old first row to index
        // 1; inserted at 2, it takes its lists from row 1.
        const int source = row > 0 ? row - 1 : 1;
        traceOptions = OptionTexts(source, TraceNameColumn);
        microphoneOptions = OptionTexts(source, MicrophoneColumn);
    }
    InitialiseRow(row, traceOptions, microphoneOptions);
}

// The row starts without a chosen trace, which is why its live-trace cells are closed at the end.
// The microphone cell gets choices but no text.
void ZynTraceModel::InitialiseRow(
    int row, const QStringList& traceOptions, const QStringList& microphoneOptions)
{
    SetText(row, TraceNameColumn, SelectTraceText);
    SetOptionTexts(row, TraceNameColumn, traceOptions);
    SetOptionTexts(row, MicrophoneColumn, microphoneOptions);
    for (const int column : computedColumns)
        SetFlag(index(row, column), false, Flag::Editable);
    SetRowEditable(row, false);
}

void ZynTraceModel::SetRowEditable(int row, bool on)
{
    for (const int column : liveTraceColumns)
        SetFlag(index(row, column), on, Flag::Editable);
}

void ZynTraceModel::ClearComputedCells(int row, bool withOffsets)
{
    // An invalid QVariant empties the cell, so Text() reads it as an empty string rather than as
    // 0.
    for (const int column : computedColumns)
        setData(index(row, column), QVariant(), Qt::EditRole);
    if (withOffsets) {
        for (const int column : offsetColumns)
            setData(index(row, column), QVariant(), Qt::EditRole);
    }
}

void ZynTraceModel::AddStoredTraceName(const QString& name)
{
    AddOption(TraceNameColumn, name);
}

int ZynTraceModel::RemoveStoredTraceName(const QString& name)
{
    for (int row = 0; row < rowCount(); ++row) {
        // The shown text is reset before the name leaves the choices, so the cell does not show a
        // text missing from its own list.
        if (Text(row, TraceNameColumn) == name)
            SetText(row, TraceNameColumn, SelectTraceText);
        QStringList options = OptionTexts(row, TraceNameColumn);
        if (options.removeAll(name) > 0)
            SetOptionTexts(row, TraceNameColumn, options);
    }
    return rowCount();
}

void ZynTraceModel::RenameStoredTrace(const QString& oldName, const QString& newName)
{
    RenameInRows(TraceNameColumn, oldName, newName, false);
}

void ZynTraceModel::RenameStoredTraces(const QMap<QString, QString>& names)
{
    for (int row = 0; row < rowCount(); ++row) {
        const QString shown = Text(row, TraceNameColumn);
        if (names.contains(shown))
            SetText(row, TraceNameColumn, names.value(shown));
        QStringList options;
        for (const QString& option : OptionTexts(row, TraceNameColumn)) {
            // Looks up the original option once, so a new name is not renamed again. With A to C,
            // B to A and C to Q, the choices A, B, C become C, A, Q. The contains() test matters
            // when a new name equals a choice that stays.
            const QString renamed = names.value(option, option);
            if (!options.contains(renamed))
                options << renamed;
        }
        SetOptionTexts(row, TraceNameColumn, options);
    }
}

void ZynTraceModel::SetStoredTraceNames(const QStringList& names)
{
    const QStringList options = QStringList { LiveTraceText, SelectTraceText } + names;
    for (int row = 0; row < rowCount(); ++row) {
        SetOptionTexts(row, TraceNameColumn, options);
        // Checked against the new list, so a row showing either fixed text or a name still present
        // is left unchanged.
        if (!options.contains(Text(row, TraceNameColumn)))
            SetText(row, TraceNameColumn, SelectTraceText);
    }
}

void ZynTraceModel::AddMicrophoneName(const QString& name)
{
    AddOption(MicrophoneColumn, name);
}

void ZynTraceModel::RemoveMicrophoneName(const QString& name)
{
    for (int row = 0; row < rowCount(); ++row) {
        // A row showing a stored trace keeps its microphone text even when that microphone goes;
        // it merely loses the choice.
        if (Text(row, TraceNameColumn) == LiveTraceText && Text(row, MicrophoneColumn) == name)
            SetText(row, MicrophoneColumn, SelectMicrophoneText);
        QStringList options = OptionTexts(row, MicrophoneColumn);
        if (options.removeAll(name) > 0)
            SetOptionTexts(row, MicrophoneColumn, options);
    }
}

void ZynTraceModel::RenameMicrophone(const QString& oldName, const QString& newName)
{
    RenameInRows(MicrophoneColumn, oldName, newName, true);
}

void ZynTraceModel::ResetMicrophones()
{
    for (int row = 0; row < rowCount(); ++row) {
        if (Text(row, TraceNameColumn) == LiveTraceText)
            SetText(row, MicrophoneColumn, SelectMicrophoneText);
        SetOptionTexts(row, MicrophoneColumn, { SelectMicrophoneText });
    }
}

// Appends the name at the end unless the row has it already. Without rows there is nowhere to keep
// it, and the first row added later starts from the default choices.
void ZynTraceModel::AddOption(int column, const QString& name)
{
    for (int row = 0; row < rowCount(); ++row) {
        QStringList options = OptionTexts(row, column);
        if (!options.contains(name))
            SetOptionTexts(row, column, options << name);
    }
}

// liveRowsOnly limits the shown text alone; the choices are renamed in every row. The new name
// takes the old one's position, so the order of the list stays.
void ZynTraceModel::RenameInRows(
    int column, const QString& oldName, const QString& newName, bool liveRowsOnly)
{
    for (int row = 0; row < rowCount(); ++row) {
        const bool shown = !liveRowsOnly || Text(row, TraceNameColumn) == LiveTraceText;
        if (shown && Text(row, column) == oldName)
            SetText(row, column, newName);
        QStringList options = OptionTexts(row, column);
        const int at = options.indexOf(oldName);
        if (at >= 0) {
            options[at] = newName;
            SetOptionTexts(row, column, options);
        }
    }
}

QString ZynTraceModel::Text(int row, int column) const
{
    // Reads the edit role from the base class, past this class's data().
    return ZynSettingsModel::data(index(row, column), Qt::EditRole).toString();
}

void ZynTraceModel::SetText(int row, int column, const QString& text)
{
    setData(index(row, column), text, Qt::EditRole);
}

QStringList ZynTraceModel::OptionTexts(int row, int column) const
{
    QStringList texts;
    for (const QVariant& option : ZynSettingsModel::data(index(row, column), Options).toList())
        texts << option.toString();
    return texts;
}

void ZynTraceModel::SetOptionTexts(int row, int column, const QStringList& options)
{
    setData(index(row, column), toVariants(options), Options);
}
