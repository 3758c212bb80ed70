// The model of the measurement viewer's trace table: one row per configured
// trace, seventeen columns (colour, the two visibility toggles, trace choice,
// microphone, output channel, delay, relative peak time, three offsets, five
// levels and the store button of a live row). The viewer writes the computed
// cells; this model keeps the rows' choice lists consistent as stored traces
// and microphones come and go.
#pragma once

#include "panels/models/ZynSettingsModel.h"

#include <QMap>
#include <QStringList>

class ZynTraceModel : public ZynSettingsModel
{
public:
    enum Column {
        ColourColumn = 0,
        FrequencyViewColumn = 1,
        HeadroomViewColumn = 2,
        TraceNameColumn = 3,
        MicrophoneColumn = 4,
        OutputChannelColumn = 5,
        ResultTimeColumn = 6,
        RelativePeakColumn = 7,
        ProcessorOffsetColumn = 8,
        RoomOffsetColumn = 9,
        ResultOffsetColumn = 10,
        SplAColumn = 11,
        SplCColumn = 12,
        SplZColumn = 13,
        PeakSplColumn = 14,
        MaxPeakSplColumn = 15,
        StoreColumn = 16,
        ColumnCount = 17
    };

    static const QString LiveTraceText;
    static const QString SelectTraceText;
    static const QString SelectMicrophoneText;

    explicit ZynTraceModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // New rows show "Select Trace", take the choice lists of the last row (the
    // defaults in an empty model) and have their computed and live-trace
    // columns read-only.
    void setRowCount(int count) override;
    // As setRowCount, with the lists of the row above (of the old first row for
    // a row inserted at the top).
    void insertRow(int row) override;

    // Makes the microphone, delay and store cells of a row editable or not.
    void SetRowEditable(int row, bool on);
    // Empties the computed cells, and the offsets too when asked.
    void ClearComputedCells(int row, bool withOffsets);
    void AddStoredTraceName(const QString& name);
    // Rows showing the name go back to "Select Trace"; returns the row count.
    int RemoveStoredTraceName(const QString& name);
    void RenameStoredTrace(const QString& oldName, const QString& newName);
    // Old name to new name in one pass: each shown name and choice is looked
    // up once, so A->B with B->C moves A to B and B to C, and A<->B swaps;
    // each choice is kept once.
    void RenameStoredTraces(const QMap<QString, QString>& names);
    // Choices become "Live Trace", "Select Trace" and the names; rows showing
    // another text go back to "Select Trace".
    void SetStoredTraceNames(const QStringList& names);
    void AddMicrophoneName(const QString& name);
    void RemoveMicrophoneName(const QString& name);
    void RenameMicrophone(const QString& oldName, const QString& newName);
    // Live rows show "Select Microphone", the only choice left in every row.
    void ResetMicrophones();

    // The measurement viewer's names for the operations above.
    void ClearRowValues(int row, bool withOffsets) { ClearComputedCells(row, withOffsets); }
    void AddTraceName(const QString& name) { AddStoredTraceName(name); }
    int RemoveStoredTraceOption(const QString& name) { return RemoveStoredTraceName(name); }
    void RenameStoredTraceOption(const QString& oldName, const QString& newName)
    {
        RenameStoredTrace(oldName, newName);
    }
    void AddMicrophoneOption(const QString& name) { AddMicrophoneName(name); }
    void RemoveMicrophoneOption(const QString& name) { RemoveMicrophoneName(name); }
    void ResetMicrophoneOptions() { ResetMicrophones(); }

private:
    QString Text(int row, int column) const;
    void SetText(int row, int column, const QString& text);
    QStringList OptionTexts(int row, int column) const;
    void SetOptionTexts(int row, int column, const QStringList& options);
    // Initialises a new row with the given choice lists.
    void InitialiseRow(int row, const QStringList& traceOptions, const QStringList& microphoneOptions);
    // Appends or removes a choice in one column of every row.
    void AddOption(int column, const QString& name);
    void RenameInRows(int column, const QString& oldName, const QString& newName, bool liveRowsOnly);
};
