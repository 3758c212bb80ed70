/*
 * Fills one sheet of a two-sheet rigging workbook and, separately, writes an AutoCAD script of the
 * array's side view. ExportRiggingReport gets the workbook and picks the sheet, WriteHeader fills
 * rows 0 and 1, and WriteElementRows fills one row per element below them. Both writers take the
 * same count of safety groups and use fixed column numbers, so a column moved in one must move in
 * the other. Mode 1 has to run before mode 0 on the same file, because mode 0 opens what mode 1
 * saved. The script export shares only PointLine and the millimetre factor with the report.
 */
#include "io/exchange/reports/ZynExport.h"
#include "io/exchange/reports/ZynExportSupport.h"

#include "model/systems/ZynRiggingResults.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using namespace ZynExportSupport;

namespace ZynExport {

namespace {

// Header cells: centred, wrapped, vertically centred.
constexpr int kHeaderAlignment = 0x1A;
// Millimetres to metres.
constexpr double kMetres = 0.001;

// A title in row 0 that is merged over `columns` cells starting at `column`.
struct GroupTitle
{
    int column;
    int columns;
    const char* text;
};

// Titles of columns 0 to 27 in row 1. The position in this list is the column number that
// WriteElementRows writes to, for example index 16, "Element Front Tension Capacity", for the
// first capacity.
const char* const kColumnTitles[] = { "Element Number", "Element Model", "Element Weight",
    "Element Links Extend from Top", "Element is Facing Left", "Element Angle Overall", "Element COG.X",
    "Element COG.Z", "Top Front Connection .X", "Top Front Connection .Z", "Top Rear Connection .X",
    "Top Rear Connection .Z", "Bottom Front Connection .X", "Bottom Front Connection .Z",
    "Bottom Rear Connection .X", "Bottom Rear Connection .Z", "Element Front Tension Capacity",
    "Element Front Compression Capacity", "Element Rear Tension Capacity",
    "Element Rear Compression Capacity", "Element Total Shear Capacity", "Pullback on This Element",
    "Element Pullback.x", "Element Pullback.y", "Tension Capacity Upward", "Tension Capacity Rearward",
    "Tension Capacity Downward", "Tension Capacity Forward" };

void WriteHeader(ZynWorksheet* sheet, int header, int safetyGroups)
{
    const GroupTitle titles[] = { { 0, 4, "Element Information (kilograms)" },
        { 4, 12, "Element Geometry (Left Facing converted, reference to local UCS, degrees, meters)" },
        { 16, 5, "Element Capacity (newtons)" }, { 21, 3, "Pullback Information (meters)" },
        { 24, 4, "Pullback Capacity (newtons)" },
        { 28, 4, safetyGroups == 1 ? "Element FOS" : "Pullback -10 deg Element FOS" },
        { 32, 4, "Pullback 0 deg Element FOS" }, { 36, 4, "Pullback +10 deg Element FOS" } };
    // The last column in use: 28 + 4 * 1 - 1 = 31 with one safety group, 39 with three.
    const int lastColumn = 28 + 4 * safetyGroups - 1;
    for (const GroupTitle& title : titles) {
        // Stopping here relies on the titles being sorted by column. With one safety group the
        // title at column 32 lies past 31, so it and the one at 36 are left out.
        if (title.column > lastColumn)
            break;
        PutText(sheet, 0, title.column, QString::fromLatin1(title.text), header);
        for (int c = title.column + 1; c < title.column + title.columns; ++c)
            sheet->Cell(0, c)->SetFormat(header);
        sheet->MergeCells(0, title.column, 1, title.columns);
    }
    for (int c = 0; c < 28; ++c)
        PutText(sheet, 1, c, QString::fromLatin1(kColumnTitles[c]), header);
    static const char* const safety[] = { "Front", "Rear", "Shear", "Overall" };
    // Four columns per safety group: "Shear" of the second group is column 28 + 4 * 1 + 2 = 34.
    // WriteElementRows computes its columns the same way.
    for (int b = 0; b < safetyGroups; ++b) {
        for (int i = 0; i < 4; ++i)
            PutText(sheet, 1, 28 + 4 * b + i, QString::fromLatin1(safety[i]), header);
    }
}

// Each value is read by element index: a list shorter than the array leaves
// its cells empty.
template <typename T, typename F>
void PutEntry(ZynWorksheet* sheet, int row, int column, const QList<T>& list, int index, F value)
{
    // A negative index is skipped as well, and the cell is then not touched at all.
    if (index >= 0 && index < list.size())
        PutNumber(sheet, row, column, value(list[index]));
}

// Writes one row per element of the array. The element list sets the number of rows; the rigging
// results only fill cells in them.
void WriteElementRows(ZynWorksheet* sheet, const ZynSystemLoudSpeakerArray& array, int safetyGroups)
{
    // Without an anchor a default-constructed result is used, so the rows still get their number,
    // model and fixed columns.
    const ZynRiggingResults results
        = array.GetAnchor() ? array.GetAnchor()->GetRiggingResults() : ZynRiggingResults();
    const auto& elements = array.GetElements();
    const int n = int(elements.size());
    const auto same = [](double v) { return v; };
    // A capacity that is not a number is written as 0; the other columns have no such replacement.
    const auto capacity = [](double v) { return std::isnan(v) ? 0.0 : v; };
    for (int k = 0; k < n; ++k) {
        // Rows 0 and 1 hold the headers: the third element has k = 2, goes to row 4 and is
        // numbered 3.
        const int row = k + 2;
        PutInteger(sheet, row, 0, k + 1);
        PutText(sheet, row, 1, elements[size_t(k)].GetModel());
        PutEntry(sheet, row, 2, results.elementWeights, k, same);
        if (k < results.linksExtendFromTop.size())
            PutText(sheet, row, 3,
                results.linksExtendFromTop[k] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        PutText(sheet, row, 4, QStringLiteral("TRUE"));
        // The angle changes sign on its way to the sheet: 5 degrees is written as -5.
        PutEntry(sheet, row, 5, results.elementAngles, k, [](double v) { return -v; });
        // The order of these lists fixes their column pairs from 6 on: p = 3, the bottom front
        // connection, fills columns 12 and 13. The second component of each vector goes under the
        // ".Z" title.
        const QList<QVector2D>* points[] = { &results.elementCogs, &results.topFrontConnections,
            &results.topRearConnections, &results.bottomFrontConnections, &results.bottomRearConnections };
        for (int p = 0; p < 5; ++p) {
            PutEntry(
                sheet, row, 6 + 2 * p, *points[p], k, [](const QVector2D& v) { return v.x() * kMetres; });
            PutEntry(
                sheet, row, 7 + 2 * p, *points[p], k, [](const QVector2D& v) { return v.y() * kMetres; });
        }
        const QList<double>* capacities[] = { &results.frontTensionCapacities,
            &results.frontCompressionCapacities, &results.rearTensionCapacities,
            &results.rearCompressionCapacities, &results.totalShearCapacities };
        for (int i = 0; i < 5; ++i)
            PutEntry(sheet, row, 16 + i, *capacities[i], k, capacity);
        PutText(sheet, row, 21, QStringLiteral("FALSE"));
        for (int c = 22; c < 28; ++c)
            PutNumber(sheet, row, c, 0.0);
        for (int b = 0; b < safetyGroups; ++b) {
            // Both safety factor lists are addressed by the same index, made from the element, the
            // pull-back case and the number of elements.
            const int index = ZynRiggingResults::SafetyFactorIndex(k, b, n);
            const int c = 28 + 4 * b;
            PutEntry(
                sheet, row, c, results.fosFrontRear, index, [](const QVector2D& v) { return double(v.x()); });
            PutEntry(sheet, row, c + 1, results.fosFrontRear, index,
                [](const QVector2D& v) { return double(v.y()); });
            // This list holds the overall factor in x and the shear factor in y, so y is written
            // first to match the titles "Shear", "Overall".
            PutEntry(sheet, row, c + 2, results.fosOverallShear, index,
                [](const QVector2D& v) { return double(v.y()); });
            PutEntry(sheet, row, c + 3, results.fosOverallShear, index,
                [](const QVector2D& v) { return double(v.x()); });
        }
    }
}

// One point as typed at an AutoCAD prompt, in metres with six decimals: (1500, -250) gives
// "1.500000,-0.250000". QString::number writes a decimal point whatever the locale, so the comma
// can only separate the coordinates.
QString PointLine(const QVector2D& point)
{
    return QString::number(point.x() * kMetres, 'f', 6) + QLatin1Char(',')
        + QString::number(point.y() * kMetres, 'f', 6) + QStringLiteral("\r\n");
}

} // namespace

// A mode other than 0 is handled as mode 1. The project is only tested for null; the values come
// from `array`.
int ExportRiggingReport(
    ZynProject* project, const QString& fileName, ZynSystemLoudSpeakerArray& array, int mode)
{
    // This return comes before the error message is set up, so no message is shown here, even in
    // mode 0.
    if (!project)
        return NothingToExport;
    const bool update = mode == 0;
    const auto failed = [update] {
        // Every command ends with the update, so a failure is told to the user once.
        if (update)
            ShowMessage(ZYN_MESSAGE_ERROR,
                QCoreApplication::translate("ZynExport", "Rigging Report could not be saved"));
        return WriteFailed;
    };
    ZynWorkbook workbook(2);
    if (update) {
        // The sheet count is checked because mode 0 writes to sheet 0 below.
        if (!workbook.Open(fileName) || workbook.GetSheetCount() < 1)
            return failed();
    } else if (!workbook.RenameSheet(0, QStringLiteral("Tarvek Rigging Report"))
        || !workbook.RenameSheet(1, QStringLiteral("Tarvek Rigging Report(Old)"))) {
        return failed();
    }
    // Mode 0 writes only to the first sheet, so the report that mode 1 put on the second one is
    // not written over.
    ZynWorksheet* sheet = workbook.GetSheet(update ? 0 : 1);
    const int header = workbook.AddFormat(0, 0, kHeaderAlignment);
    const int safetyGroups = update ? ZynRiggingResults::PullBackCaseCount : 1;
    WriteHeader(sheet, header, safetyGroups);
    WriteElementRows(sheet, array, safetyGroups);
    if (!(update ? workbook.Save() : workbook.SaveAs(fileName, true)))
        return failed();
    if (update)
        ShowMessage(ZYN_MESSAGE_SUCCESS, QCoreApplication::translate("ZynExport", "Rigging Report Saved"));
    return Done;
}

bool ExportRiggingScript(const QList<QVector2D>& cogs, const QList<QVector2D>& topFront,
    const QList<QVector2D>& topRear, const QList<QVector2D>& bottomFront, const QList<QVector2D>& bottomRear,
    const QString& baseName)
{
    if (baseName.isEmpty())
        return false;
    const QList<QVector2D>& a = cogs;
    const QList<QVector2D>& b = topFront;
    const QList<QVector2D>& c = topRear;
    const QList<QVector2D>& d = bottomFront;
    const QList<QVector2D>& e = bottomRear;
    // An element is drawn only when every list has its points.
    const int n = std::min({ a.size(), b.size(), c.size(), d.size(), e.size() });
    // The line break also acts as the Enter key in the script: on a line of its own it ends the
    // running LINE command.
    const QString end = QStringLiteral("\r\n");
    const QString line = QStringLiteral("line") + end;
    // Running object snaps are turned off first, since they could pull the scripted points onto
    // geometry nearby.
    QString out = QStringLiteral("-OSNAP") + end + QStringLiteral("off") + end;
    for (int i = 0; i < n; ++i) {
        out += line;
        // One unbroken line per element: top front, top rear, bottom rear, bottom front and back
        // to top front close the outline, then it goes through the centre of gravity to bottom
        // rear.
        for (const QVector2D& point : { b[i], c[i], e[i], d[i], b[i], a[i], e[i] })
            out += PointLine(point);
        // The empty line ends the outline, and a second line runs from top rear through the centre
        // of gravity to bottom front. The two diagonals meet at the centre of gravity.
        out += end + line + PointLine(c[i]) + PointLine(a[i]) + PointLine(d[i]) + end;
    }
    // Joins the bottom connections of each element to the top connections of the next. Starting at
    // 1 keeps i - 1 valid; a single element gets no joining lines.
    for (int i = 1; i < n; ++i) {
        out += line + PointLine(d[i - 1]) + PointLine(b[i]) + end;
        out += line + PointLine(e[i - 1]) + PointLine(c[i]) + end;
    }
    return WriteTextFile(baseName + QStringLiteral(".scr"), out.toUtf8());
}

} // namespace ZynExport
