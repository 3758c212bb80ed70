// The one-row element table of the single-loudspeaker insert pages (model,
// processor and output channel): its set-up, the framed cell combos and the
// processor and channel choices with their renames. GUI thread only.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QTableWidget;
class ZynCustomComboBox;
class ZynDoubleSpinBox;

namespace ZynElementRowCells {

// "Select Processor" and "Select Channel", the heads of the two choices.
QString SelectProcessor();
QString SelectChannel();

// Stretched columns, no editing or selection, a grid, rows of 35 without a
// header, and an empty row 0.
void PrepareTable(QTableWidget* table);

// The output channel names of the active project's processor, in index
// order; empty without either.
QStringList ChannelNames(const QString& processor);
// "Select Channel" and the processor's channels, "Select Channel" current;
// the combo's signals stay blocked.
void FillChannels(QComboBox* channel, const QString& processor);

// The processor combo refilled with `processors`, the old choice followed
// through `renames` (old to new name). A processor that is gone selects
// "Select Processor"; otherwise its channels are offered again with the old
// channel kept.
void FollowProcessorRenames(QComboBox* processor, QComboBox* channel, const QStringList& processors,
    const QHash<QString, QString>& renames);
// The channel combo refilled for its processor; the chosen channel follows
// `renames` (processor to old to new channel name). Without a rename the old
// channel stays when it is still offered (`keepOffered`), else "Select
// Channel".
void FollowChannelRenames(QComboBox* processor, QComboBox* channel,
    const QHash<QString, QHash<QString, QString>>& renames, bool keepOffered);

// The reference-point choice and the six placement fields of a
// single-loudspeaker page: the combo delegate and the 14 reference points
// (index = anchor point, signals blocked), no step arrows, and the Tab order
// x, y, z, roll, tilt, pan.
void PreparePlacementFields(ZynCustomComboBox* referencePoints, ZynDoubleSpinBox* x, ZynDoubleSpinBox* y,
    ZynDoubleSpinBox* z, ZynDoubleSpinBox* roll, ZynDoubleSpinBox* tilt, ZynDoubleSpinBox* toe);

} // namespace ZynElementRowCells
