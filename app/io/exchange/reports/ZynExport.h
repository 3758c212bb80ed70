// The user's exports of project data: inventory, loudspeaker positions,
// frequency responses, one trace as text, prediction-plane levels, and the
// rigging report with its AutoCAD script. Workbooks are .xlsx files
// (ZynWorkbook); text files are written through QSaveFile, so a failed write
// leaves any old file as it was.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector2D>
#include <QVector4D>
#include <QVector>

class ZynProject;
class ZynSystemLoudSpeakerArray;

namespace ZynExport {

// Result codes of the exports that return an integer.
enum Result {
    Done = 0,
    TraceNotFound = 1,
    NothingToExport = 17,
    WriteFailed = 21,
};

// Rows of the loudspeaker systems named in `loudspeakers` (by kind: flown,
// gradient, ground-stacked, point source, N-point source, individual,
// column) and of the processors named in `processors`.
int ExportInventoryToExcel(ZynProject* project, const QString& fileName, const QStringList& loudspeakers,
    const QStringList& processors);

// One line per loudspeaker system on a visible layer, in the current
// distance unit. False when the file cannot be written.
bool ExportLoudspeakerPositionsCsv(ZynProject* project, const QString& fileName);

// The shown traces of the measurement viewer, unsmoothed and smoothed to
// 1/6 and 1/3 octave. `traceNames` is accepted for callers that pass it; the
// viewer's shown traces are exported. NothingToExport, with no file written,
// when no trace is shown.
int ExportMicrophoneDataToExcel(
    ZynProject* project, const QString& fileName, const QStringList& traceNames = {});

// One trace of the active project's measurement viewer as tab-separated text;
// NothingToExport, with no file written, when the trace has no curve;
// WriteFailed, with the system's reason in `reason` when given, when the file
// cannot be written.
int ExportLiveTraceToText(const QString& fileName, const QString& traceName, QString* reason = nullptr);

// The points (x, y, z in metres, level in dB) of the prediction surfaces;
// at most ZynWorksheet::MaxRow points.
int ExportPredictionPlaneSplReport(
    ZynProject* project, const QString& fileName, const QVector<QVector4D>& points);

// Mode 1 creates the workbook and writes the report without pull-back into
// its second sheet; mode 0 opens the workbook mode 1 wrote and writes the
// pull-back report into its first sheet, then confirms the save, or shows
// the error, to the user.
int ExportRiggingReport(
    ZynProject* project, const QString& fileName, ZynSystemLoudSpeakerArray& array, int mode);

// `baseName` + ".scr": the side view of the array as AutoCAD line commands,
// from the (x, z) points in millimetres of the centres of gravity and the
// top front, top rear, bottom front and bottom rear connections. False when
// the file cannot be written.
bool ExportRiggingScript(const QList<QVector2D>& cogs, const QList<QVector2D>& topFront,
    const QList<QVector2D>& topRear, const QList<QVector2D>& bottomFront, const QList<QVector2D>& bottomRear,
    const QString& baseName);

} // namespace ZynExport
