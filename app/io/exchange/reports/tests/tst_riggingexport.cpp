// The rigging report workbook (the panels' two passes, the update of a
// changed file, values read by element index) and the AutoCAD script.
#include "XlsxTestReader.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "io/exchange/reports/ZynExport.h"
#include "io/exchange/reports/ZynWorkbook.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ScriptedMessageHandler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Element i is named "Box i" and carries the value 2i, while Results() gives element k the angle
// 3k. The two sets differ on purpose of the checks, so a sheet value of -3k can only come from the
// rigging results on the anchor. The array takes ownership of the anchor.
std::unique_ptr<ZynFlownLoudSpeakerArray> MakeArray(int elements)
{
    std::vector<ZynLoudSpeakerElement> list;
    for (int i = 0; i < elements; ++i)
        list.emplace_back(QStringLiteral("Box %1").arg(i), 2.0 * i, false, QString(), QString());
    return std::make_unique<ZynFlownLoudSpeakerArray>(
        std::make_unique<ZynSystemLoudSpeakerAnchor>(
            "Main", "Flown Loudspeaker System", 0, 0, 0, 0, 0, 0, false, true, 0, 0),
        nullptr, std::move(list), QMap<QString, int>());
}

// Element k: weight 100 + k, points around (k, 10 k) mm, one FOS block.
ZynRiggingResults Results(int elements, int blocks)
{
    // The per-element lists hold one entry for each element, but the two safety-factor lists hold
    // elements * blocks entries, block after block. With three elements, entry 4 is element 1 of
    // block 1.
    ZynRiggingResults r;
    for (int k = 0; k < elements; ++k) {
        r.elementWeights << 100.0 + k;
        // Element 0 has no number for its front tension capacity, to follow NaN through the
        // export; the sheet is expected to show 0 for it.
        r.frontTensionCapacities << (k == 0 ? std::numeric_limits<double>::quiet_NaN() : 5000.0);
        r.frontCompressionCapacities << 6000.0;
        r.rearTensionCapacities << 7000.0;
        r.rearCompressionCapacities << 8000.0;
        r.totalShearCapacities << 9000.0;
        r.elementCogs << QVector2D(-250.0f, 1200.0f + k);
        // The x offsets 0, 1, 2 and 3 mark top front, top rear, bottom front and bottom rear, so
        // element 1 has 10, 11, 12 and 13 mm and a swapped list shows in the output.
        r.topFrontConnections << QVector2D(10.0f * k, 0.0f);
        r.topRearConnections << QVector2D(10.0f * k + 1, 0.0f);
        r.bottomFrontConnections << QVector2D(10.0f * k + 2, -300.0f);
        r.bottomRearConnections << QVector2D(10.0f * k + 3, -300.0f);
        r.elementAngles << 3.0 * k;
        r.linksExtendFromTop << (k == 0);
    }
    for (int b = 0; b < blocks; ++b) {
        for (int k = 0; k < elements; ++k) {
            // Elements of one block share their values and each block adds 10, so a value names
            // its block: 11 is front in block 1, 23 is overall in block 2. In the second list x is
            // overall and y is shear.
            r.fosFrontRear << QVector2D(10.0f * b + 1, 10.0f * b + 2);
            r.fosOverallShear << QVector2D(10.0f * b + 3, 10.0f * b + 4);
        }
    }
    return r;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before and
// cleanupTestCase after them. project() is outside the slots section, so it is not taken for a
// test.
class TestRiggingExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void twoPassesWriteBothSheets();
    void updateOfAChangedFileFails();
    void shortListsLeaveCellsEmpty();
    void script();
    void scriptWithoutLinks();

private:
    // Looks up the active project on each call, which relies on initTestCase having created one.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
};

void TestRiggingExport::initTestCase()
{
    // The test key is set before the settings and the project manager are asked for, so keep this
    // call first.
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
}

void TestRiggingExport::cleanupTestCase()
{
    // The tests share the one project from initTestCase, so it is closed here and not after each
    // test.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// The flown panels' order: pass 1, then pass 0 with the pull-back blocks.
void TestRiggingExport::twoPassesWriteBothSheets()
{
    QTemporaryDir dir;
    ScriptedMessageHandler messages;
    auto array = MakeArray(3);
    array->GetAnchor()->SetRiggingResults(Results(3, 1));
    const QString chosen = dir.filePath("report.xls");
    // A null project is refused with 17, and the check below shows that no message goes with it.
    QCOMPARE(ZynExport::ExportRiggingReport(nullptr, chosen, *array, 1), 17);
    // Pass 1 reports success through its return value alone; the user sees a message only after
    // pass 0.
    QCOMPARE(ZynExport::ExportRiggingReport(project(), chosen, *array, 1), 0);
    QVERIFY(messages.messages.empty());
    // The results are replaced between the passes. Pass 1 saw one safety-factor block and filled
    // the "(Old)" sheet, pass 0 sees three and fills the first sheet.
    array->GetAnchor()->SetRiggingResults(Results(3, 3));
    QCOMPARE(ZynExport::ExportRiggingReport(project(), chosen, *array, 0), 0);
    QCOMPARE(messages.texts(), QStringList { "Rigging Report Saved" });
    QCOMPARE(messages.messages[0].type, ZYN_MESSAGE_SUCCESS);

    // The chosen name ends in .xls, yet the workbook is found under .xlsx: the export replaces the
    // extension.
    const XlsxBook book = XlsxTestReader::Read(dir.filePath("report.xlsx"));
    QVERIFY(book.ok);
    QCOMPARE(book.sheets.size(), 2);
    const XlsxSheet& current = book.sheets[0];
    const XlsxSheet& old = book.sheets[1];
    QCOMPARE(current.name, QString("Tarvek Rigging Report"));
    QCOMPARE(old.name, QString("Tarvek Rigging Report(Old)"));
    // Columns count from 0 and the safety factors start at 28 with four columns per block: three
    // blocks end at 28 + 12 - 1 = 39, one block at 31.
    QCOMPARE(current.LastColumn(1), 39);
    QCOMPARE(old.LastColumn(1), 31);
    QCOMPARE(old.Cell(0, 28), QString("Element FOS"));
    QCOMPARE(current.Cell(0, 28), QString("Pullback -10 deg Element FOS"));
    QCOMPARE(current.Cell(0, 36), QString("Pullback +10 deg Element FOS"));
    QCOMPARE(current.Cell(1, 36), QString("Front"));
    QCOMPARE(current.Cell(1, 39), QString("Overall"));
    // Five fixed column groups come first, then one merged title per block, which makes eight
    // merges here and six in the old sheet.
    QCOMPARE(current.merges,
        QStringList({ "A1:D1", "E1:P1", "Q1:U1", "V1:X1", "Y1:AB1", "AC1:AF1", "AG1:AJ1", "AK1:AN1" }));
    QCOMPARE(old.merges.size(), 6);
    // Headers centred and wrapped; every cell in the workbook's font, Arial 10.
    for (const auto& cell : { QPair<int, int>(0, 28), QPair<int, int>(1, 36), QPair<int, int>(2, 2) }) {
        // Rows 0 and 1 are headers and data starts at row 2, so the three sampled cells cover both
        // header rows and one data row.
        const XlsxCellStyle style = book.Style(0, cell.first, cell.second);
        QCOMPARE(style.alignment, cell.first < 2 ? 0x1A : 0x20);
        QCOMPARE(style.font, QString("Arial"));
        QCOMPARE(style.size, 10.0);
    }

    // Block 0 is the same in both passes, so one set of checks fits columns 0 to 31 of both
    // sheets.
    for (const XlsxSheet* sheet : { &current, &old }) {
        for (int k = 0; k < 3; ++k) {
            const int row = k + 2;
            QCOMPARE(sheet->Cell(row, 0), QString::number(k + 1));
            QCOMPARE(sheet->Cell(row, 1), QStringLiteral("Box %1").arg(k));
            QCOMPARE(sheet->Number(row, 2), 100.0 + k);
            QCOMPARE(sheet->Cell(row, 3), QString(k == 0 ? "TRUE" : "FALSE"));
            QCOMPARE(sheet->Cell(row, 4), QString("TRUE"));
            // The angle is written with its sign turned: element 2 has 6 in the results and -6 in
            // the sheet.
            QCOMPARE(sheet->Number(row, 5), -3.0 * k);
            // Positions go from millimetres to metres, so -250 becomes -0.25.
            TARVEK_COMPARE_NEAR(sheet->Number(row, 6), -0.25, 1e-9);
            TARVEK_COMPARE_NEAR(sheet->Number(row, 13), -0.3, 1e-6);
            QCOMPARE(sheet->Number(row, 16), k == 0 ? 0.0 : 5000.0);
            QCOMPARE(sheet->Number(row, 20), 9000.0);
            QCOMPARE(sheet->Cell(row, 21), QString("FALSE"));
            QCOMPARE(sheet->Number(row, 27), 0.0);
            // Front, rear, shear, overall.
            QCOMPARE(sheet->Number(row, 28), 1.0);
            QCOMPARE(sheet->Number(row, 29), 2.0);
            // Shear comes before overall in the sheet but after it in fosOverallShear, hence 4 in
            // column 30 and 3 in column 31.
            QCOMPARE(sheet->Number(row, 30), 4.0);
            QCOMPARE(sheet->Number(row, 31), 3.0);
        }
    }
    // Row 3 is element 1 and column 32 opens block 1, so front is 10 * 1 + 1 = 11. In the next
    // check, row 4 and column 39 give element 2, block 2, overall: 10 * 2 + 3 = 23.
    QCOMPARE(current.Number(3, 32), 11.0);
    QCOMPARE(current.Number(4, 39), 23.0);
}

// Pass 0 takes up a workbook only in the state a successful pass 1 left it in. Each other case
// returns 21 and leaves what is on disk as it was.
void TestRiggingExport::updateOfAChangedFileFails()
{
    QTemporaryDir dir;
    ScriptedMessageHandler messages;
    auto array = MakeArray(2);
    array->GetAnchor()->SetRiggingResults(Results(2, 1));
    const QString file = dir.filePath("r.xlsx");
    QCOMPARE(ZynExport::ExportRiggingReport(project(), file, *array, 1), 0);
    QFile changed(file);
    QVERIFY(changed.open(QIODevice::Append));
    changed.write("x");
    changed.close();
    // Read after the extra byte is appended, so the later comparison shows that the refused update
    // did not touch the changed file.
    const QByteArray before = Contents(file);

    QCOMPARE(ZynExport::ExportRiggingReport(project(), file, *array, 0), 21);
    QCOMPARE(messages.texts(), QStringList { "Rigging Report could not be saved" });
    QCOMPARE(messages.messages[0].type, ZYN_MESSAGE_ERROR);
    QCOMPARE(Contents(file), before);

    // A file this program never wrote, and a folder that does not exist.
    messages.messages.clear();
    QCOMPARE(ZynExport::ExportRiggingReport(project(), dir.filePath("other.xlsx"), *array, 0), 21);
    // Both calls fail with 21 but the list below holds one message: pass 0 reports its failure to
    // the user, pass 1 leaves that to its return value.
    QCOMPARE(ZynExport::ExportRiggingReport(project(), dir.filePath("none/r.xlsx"), *array, 1), 21);
    QCOMPARE(messages.texts(), QStringList { "Rigging Report could not be saved" });
    QVERIFY(!QFile::exists(dir.filePath("other.xlsx")));

    // A failed rewrite leaves the earlier workbook, which the update must not take up.
    messages.messages.clear();
    const QString again = dir.filePath("again.xlsx");
    QCOMPARE(ZynExport::ExportRiggingReport(project(), again, *array, 1), 0);
    const QByteArray first = Contents(again);
    // Makes just the next save fail, so the first workbook is still intact on disk when pass 0
    // follows. Pass 0 must refuse it all the same, or it would add new results to a sheet from an
    // earlier export.
    ZynWorkbook::FailNextSaveForTesting();
    QCOMPARE(ZynExport::ExportRiggingReport(project(), again, *array, 1), 21);
    QVERIFY(messages.messages.empty());
    QCOMPARE(ZynExport::ExportRiggingReport(project(), again, *array, 0), 21);
    QCOMPARE(messages.texts(), QStringList { "Rigging Report could not be saved" });
    QCOMPARE(Contents(again), first);
}

// The gradient page's passes with one safety-factor block, and result lists
// shorter than the element list.
void TestRiggingExport::shortListsLeaveCellsEmpty()
{
    QTemporaryDir dir;
    ScriptedMessageHandler messages;
    auto array = MakeArray(3);
    ZynRiggingResults results = Results(3, 1);
    // Drops the weight of element 2 alone, so row 4 lacks a weight while row 3 keeps its own. The
    // two cleared lists empty their columns in every row.
    results.elementWeights.removeLast();
    results.topRearConnections.clear();
    results.linksExtendFromTop.clear();
    array->GetAnchor()->SetRiggingResults(results);
    const QString file = dir.filePath("g.xlsx");
    QCOMPARE(ZynExport::ExportRiggingReport(project(), file, *array, 1), 0);
    QCOMPARE(ZynExport::ExportRiggingReport(project(), file, *array, 0), 0);
    // value(0) gives an empty sheet when the read fails, so the checks below fail in place of an
    // index out of range.
    const XlsxSheet sheet = XlsxTestReader::Read(file).sheets.value(0);
    for (int row = 2; row < 5; ++row) {
        QVERIFY(sheet.Has(row, 28));
        QVERIFY(sheet.Has(row, 31));
        for (int column = 32; column < 40; ++column)
            QVERIFY2(!sheet.Has(row, column), qPrintable(QString("%1 %2").arg(row).arg(column)));
        QVERIFY(!sheet.Has(row, 3));
        QVERIFY(!sheet.Has(row, 10));
        QVERIFY(!sheet.Has(row, 11));
        QVERIFY(sheet.Has(row, 12));
    }
    QVERIFY(sheet.Has(3, 2));
    QVERIFY(!sheet.Has(4, 2));
}

void TestRiggingExport::script()
{
    QTemporaryDir dir;
    const ZynRiggingResults r = Results(3, 1);
    const QString base = dir.filePath("report");
    // The base path has no extension; the export adds ".scr".
    QVERIFY(ZynExport::ExportRiggingScript(r.elementCogs, r.topFrontConnections, r.topRearConnections,
        r.bottomFrontConnections, r.bottomRearConnections, base));
    const QByteArray text = Contents(base + ".scr");
    QVERIFY(text.endsWith("\r\n"));
    QList<QByteArray> lines = text.split('\n');
    // The text ends in a line break, so the split leaves an empty last piece. takeLast() checks
    // and removes it, and the size below then counts real lines.
    QVERIFY(lines.takeLast().isEmpty());
    // Two opening lines, 14 lines for each of three elements and four links of 4 lines: 2 + 42 +
    // 16 = 60. The links therefore start at index 2 + 42 = 44.
    QCOMPARE(lines.size(), 60);
    for (const QByteArray& line : lines)
        QVERIFY(line.endsWith('\r'));
    QCOMPARE(lines[0], QByteArray("-OSNAP\r"));
    QCOMPARE(lines[1], QByteArray("off\r"));
    // Each element draws two polylines, and each of the two neighbouring pairs draws a front and a
    // rear link.
    QCOMPARE(text.count("line\r\n"), 6 + 4);
    // Element 0: B, C, E, D, B, A, E, then C, A, D.
    const QList<QByteArray> first = lines.mid(2, 14);
    // A is the centre of gravity, B top front, C top rear, D bottom front and E bottom rear, in
    // metres. The empty line ends a polyline.
    QCOMPARE(first,
        QList<QByteArray>({ "line\r", "0.000000,0.000000\r", "0.001000,0.000000\r", "0.003000,-0.300000\r",
            "0.002000,-0.300000\r", "0.000000,0.000000\r", "-0.250000,1.200000\r", "0.003000,-0.300000\r",
            "\r", "line\r", "0.001000,0.000000\r", "-0.250000,1.200000\r", "0.002000,-0.300000\r", "\r" }));
    // The links after the outlines: D(0) to B(1), E(0) to C(1), ...
    QCOMPARE(lines.mid(44, 8),
        QList<QByteArray>({ "line\r", "0.002000,-0.300000\r", "0.010000,0.000000\r", "\r", "line\r",
            "0.003000,-0.300000\r", "0.011000,0.000000\r", "\r" }));
}

void TestRiggingExport::scriptWithoutLinks()
{
    QTemporaryDir dir;
    const ZynRiggingResults r = Results(1, 1);
    // A list shorter than the others draws only the complete elements.
    QList<QVector2D> cogs = r.elementCogs;
    // The second centre of gravity has no connection points to go with it, so the shortest list
    // sets the count: one element, two polylines and no link.
    cogs << QVector2D(1, 1);
    QVERIFY(ZynExport::ExportRiggingScript(cogs, r.topFrontConnections, r.topRearConnections,
        r.bottomFrontConnections, r.bottomRearConnections, dir.filePath("one")));
    const QByteArray text = Contents(dir.filePath("one.scr"));
    QCOMPARE(text.count("line\r\n"), 2);
    QCOMPARE(text.count("\r\n"), 2 + 14);

    // The folder does not exist, so the script cannot be written and the call returns false.
    QVERIFY(!ZynExport::ExportRiggingScript(r.elementCogs, r.topFrontConnections, r.topRearConnections,
        r.bottomFrontConnections, r.bottomRearConnections, dir.filePath("missing/one")));
}

// Starts a QCoreApplication and no GUI application, so tests here must not create widgets.
QTEST_GUILESS_MAIN(TestRiggingExport)
#include "tst_riggingexport.moc"
