/*
 * Builds three single-sheet exports: an inventory of loudspeakers and processors, the frequency
 * curves of the shown traces, and the levels at prediction points. Each one turns away input it
 * cannot use before a workbook exists, then registers its format, writes cells by row and column
 * and ends in SaveAs, whose result becomes Done or WriteFailed. The workbook is local to the call,
 * so the exports share no state and a refused one touches no file. Only the prediction report also
 * announces its outcome through ShowMessage; the other two speak through the return value alone.
 */
#include "io/exchange/reports/ZynExport.h"
#include "io/exchange/reports/ZynExportSupport.h"
#include "io/exchange/reports/ZynTraceExportData.h"

#include "measurement/ZynTraceComputations.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include <QCoreApplication>

#include <algorithm>

using namespace ZynExportSupport;

namespace ZynExport {

namespace {

// Alignment bytes: general/bottom, and centred/top.
constexpr int kGeneralBottom = 0x20;
// Read with the bit layout of ZynWorkbook::Format: 2 in bits 0-2 is centre and 0 in bits 4-6 is
// top, whereas 0x20 has 0 (general) in the low bits and 2 (bottom) in bits 4-6.
constexpr int kCentredTop = 0x02;
// Levels, phases, frequencies and coordinates: two decimals, as the program shows them.
constexpr int kShownDecimals = 2;

// On entry and on return `row` is the last row in use, so every line goes to row + 1 and the next
// array follows without a gap. With `row` at 0, an array of models A and B fills rows 1 and 2 and
// leaves `row` at 2; its name stands beside the first model only.
void WriteInventoryRows(ZynWorksheet* sheet, int& row, const QString& name,
    const ZynSystemLoudSpeakerArray& array, bool descending)
{
    PutText(sheet, row + 1, 0, name);
    const QMap<QString, int> counts = array.GetModelCounts();
    // QMap keys come out sorted ascending, so reversing them is enough for the descending order.
    QStringList models = counts.keys();
    if (descending)
        std::reverse(models.begin(), models.end());
    for (const QString& model : models) {
        PutText(sheet, row + 1, 1, model);
        PutInteger(sheet, row + 1, 2, counts.value(model));
        ++row;
    }
}

} // namespace

int ExportInventoryToExcel(ZynProject* project, const QString& fileName, const QStringList& loudspeakers,
    const QStringList& processors)
{
    if (!project)
        return NothingToExport;
    ZynWorkbook workbook(1);
    const int header = workbook.AddFormat(ArialFont(workbook), 0, kGeneralBottom);
    ZynWorksheet* sheet = workbook.GetSheet(0);
    int row = 0;
    if (!loudspeakers.isEmpty()) {
        PutText(sheet, 0, 0, QStringLiteral("Loudspeaker"), header);
        PutText(sheet, 0, 1, QStringLiteral("Model"));
        PutText(sheet, 0, 2, QStringLiteral("Qty"));
    }
    static const int kinds[]
        = { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
              ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
              ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_COLUMN_ARRAY };
    // The kinds form the outer loop, so flown arrays come first whatever the order of
    // `loudspeakers`; that order only counts within one kind. A name that no map holds gives a
    // null pointer and adds no row.
    for (const int kind : kinds) {
        const QMap<QString, ZynSystemLoudSpeakerArray*> arrays = project->GetArrayMap(kind);
        for (const QString& name : loudspeakers) {
            if (const ZynSystemLoudSpeakerArray* array = arrays.value(name))
                WriteInventoryRows(sheet, row, name, *array, kind == ZYN_INVENTORY_FLOWN_ARRAY);
        }
    }
    if (!processors.isEmpty()) {
        // Without loudspeakers the processor heading takes row 0. Otherwise adding 3 to the last
        // used row leaves two blank rows: after four model lines `row` is 4, rows 5 and 6 stay
        // empty and the heading goes to row 7.
        if (!loudspeakers.isEmpty())
            row += 3;
        PutText(sheet, row, 0, QStringLiteral("Signal Processor"), header);
        PutText(sheet, row, 1, QStringLiteral("Type"));
        for (const QString& name : processors) {
            if (const ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(name)) {
                PutText(sheet, row + 1, 0, name);
                PutText(sheet, row + 1, 1, processor->GetDeviceType());
                ++row;
            }
        }
    }
    return workbook.SaveAs(fileName) ? Done : WriteFailed;
}

int ExportMicrophoneDataToExcel(ZynProject* project, const QString& fileName, const QStringList&)
{
    if (!project)
        return NothingToExport;
    // Without a shown trace the workbook would hold its headers only.
    const QList<ShownTrace> traces = ShownTraces(*project);
    if (traces.isEmpty())
        return NothingToExport;
    ZynWorkbook workbook(1);
    workbook.RenameSheet(0, QStringLiteral("Frequency Response"));
    const int centred = workbook.AddFormat(ArialFont(workbook), 0, kCentredTop);
    ZynWorksheet* sheet = workbook.GetSheet(0);
    PutText(sheet, 1, 0, QStringLiteral("Frequency"), centred);

    // Columns of one smoothing section: seven per trace, six curves and a blank separator. Column
    // 0 holds the frequencies and column 1 stays blank, hence the offset of 2. One trace puts the
    // sections at columns 2, 9 and 16; two traces put them at 2, 16 and 30, each title merged over
    // 13 columns, which leaves out the last separator.
    const int w = 7 * traces.size();
    {
        static const char* const sections[] = { "NARROW", "1/6 OCTAVE", "1/3 OCTAVE" };
        for (int s = 0; s < 3; ++s) {
            PutText(sheet, 0, s * w + 2, QString::fromLatin1(sections[s]), centred);
            sheet->MergeCells(0, s * w + 2, 1, w - 1);
        }
    }
    static const char* const smoothings[]
        = { "No Smoothing", "1/6 Octave Smoothing", "1/3 Octave Smoothing" };
    static const char* const headers[]
        = { "Processor Mag", "Processor Phase", "Room Mag", "Room Phase", "Result Mag", "Result Phase" };
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < traces.size(); ++k) {
            const ShownTrace& shown = traces[k];
            const int c = s * w + 7 * k + 2;
            PutText(sheet, 1, c, shown.label, centred);
            sheet->MergeCells(1, c, 1, 6);
            for (int h = 0; h < 6; ++h)
                PutText(sheet, 2, c + h, QString::fromLatin1(headers[h]), centred);

            // Same order as `headers`, since both are indexed by `h`. The processor curves are
            // read straight from the trace, so they repeat unchanged in all three sections;
            // ComputeTraceCurves fills the result pair before the room pair, which is why 4 and 5
            // are passed ahead of 2 and 3.
            QVector<float> curves[6];
            curves[0] = shown.trace->ProcessorAmplitude().y;
            curves[1] = shown.trace->ProcessorPhase().y;
            ComputeTraceCurves(
                QString::fromLatin1(smoothings[s]), *shown.trace, curves[4], curves[5], curves[2], curves[3]);
            const QVector<float> frequencies = TraceFrequencies(*shown.trace);
            for (int i = 0; i < kTracePoints; ++i) {
                // Rows 0 to 2 are headings and row 3 is blank, so point i lands in row 4 + i. All
                // traces and sections write the same frequency column.
                if (frequencies.size() == kTracePoints)
                    PutShown(sheet, 4 + i, 0, frequencies[i], kShownDecimals, centred);
                for (int h = 0; h < 6; ++h) {
                    // A curve of any other length leaves its whole column empty, without affecting
                    // the other five; this also keeps the index within the vector.
                    if (curves[h].size() == kTracePoints)
                        PutShown(sheet, 4 + i, c + h, curves[h][i], kShownDecimals, centred);
                }
            }
        }
    }
    return workbook.SaveAs(fileName) ? Done : WriteFailed;
}

int ExportPredictionPlaneSplReport(
    ZynProject* project, const QString& fileName, const QVector<QVector4D>& points)
{
    if (!project)
        return NothingToExport;
    // The heading takes row 0 and point i takes row i + 1, so exactly MaxRow points still fit, the
    // last one in row MaxRow.
    if (points.size() > ZynWorksheet::MaxRow) {
        ShowMessage(ZYN_MESSAGE_WARNING,
            QCoreApplication::translate(
                "ZynExport", "Prediction Plane SPL Report is not saved as maximum number of row exceeds."));
        return NothingToExport;
    }
    ZynWorkbook workbook(1);
    workbook.RenameSheet(0, QStringLiteral("Prediction Plane SPL values"));
    const int centred = workbook.AddFormat(ArialFont(workbook), 0, kCentredTop);
    ZynWorksheet* sheet = workbook.GetSheet(0);
    // The points stay in metres whatever the project's unit: readers of the
    // sheet take them so; the headers say it.
    static const char* const headers[] = { "X (m)", "Y (m)", "Z (m)", "SPL Value (dB)" };
    for (int column = 0; column < 4; ++column)
        PutText(sheet, 0, column, QString::fromLatin1(headers[column]), centred);
    for (int i = 0; i < points.size(); ++i) {
        // Components 0 to 2 of a point are its coordinates and component 3 is the level.
        for (int column = 0; column < 4; ++column)
            PutShown(sheet, i + 1, column, points[i][column], kShownDecimals);
    }
    if (!workbook.SaveAs(fileName)) {
        ShowMessage(ZYN_MESSAGE_ERROR,
            QCoreApplication::translate("ZynExport", "Prediction Plane SPL Report could not be saved"));
        return WriteFailed;
    }
    ShowMessage(
        ZYN_MESSAGE_SUCCESS, QCoreApplication::translate("ZynExport", "Prediction Plane SPL Report Saved"));
    return Done;
}

} // namespace ZynExport
