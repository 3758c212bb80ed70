// The inventory, positions, frequency-response, trace-text and
// prediction-level exports over small projects built here.
#include "XlsxTestReader.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUnitManager.h"
#include "io/exchange/reports/ZynExport.h"
#include "io/exchange/reports/ZynWorkbook.h"
#include "io/project/ZynLoudspeakerKinds.h"
#include "io/project/ZynLoudspeakerXMLParser.h"
#include "io/project/ZynProjectLoadData.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ScriptedMessageHandler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkTransform.h>

#include <cmath>
#include <memory>

namespace {

// One loudspeaker element as project XML. The model goes into Name and must be a product the
// fixture knows; texts are inserted without XML escaping.
QByteArray Element(const QByteArray& tag, const QByteArray& model)
{
    return "<" + tag + "><Name>" + model
        + "</Name><ProcessorName></ProcessorName><CenterLine>Off</CenterLine>"
        + "<SplayAngle>0</SplayAngle><OutputChannelName></OutputChannelName></" + tag + ">";
}

// A single loudspeaker at (x, 0, 0) with one "Box" element, so tests need to vary only name and
// position.
QByteArray Individual(const QByteArray& name, double x)
{
    return "<IndividualLS><Name>" + name + "</Name><X>" + QByteArray::number(x) + "</X><Y>0</Y><Z>0</Z>"
        + Element("IndividualLSElement", "Box") + "</IndividualLS>";
}

// Also empty when the file cannot be opened, so a comparison with expected text fails instead of
// stopping the run.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An array without elements, made only for its name and model counts. Any kind other than flown
// gives a gradient array.
std::unique_ptr<ZynSystemLoudSpeakerArray> InventoryArray(int kind, const QString& name)
{
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    // Two models with different counts, so that a reversed order shows both in the names (B, A)
    // and in the quantities (1, 2).
    const QMap<QString, int> counts { { "A", 2 }, { "B", 1 } };
    if (kind == ZYN_INVENTORY_FLOWN_ARRAY)
        return std::make_unique<ZynFlownLoudSpeakerArray>(
            std::move(anchor), nullptr, std::vector<ZynLoudSpeakerElement>(), counts);
    return std::make_unique<ZynGradientLoudSpeakerArray>(
        std::move(anchor), nullptr, std::vector<ZynLoudSpeakerElement>(), counts);
}

// A trace of 512 points: result level 90 dB, 97.5 dB at point 10, phase 0;
// `processorPoints` processor levels.
ZynMeasurementTrace* MakeTrace(const QString& microphone, int processorPoints)
{
    auto* trace = new ZynMeasurementTrace;
    // Levels are 20 * log10 of the magnitude, so 10^(90/20) reads back as 90 dB; the zero
    // imaginary part gives phase 0.
    ZynComplexResponse response(512, ZynComplex(std::pow(10.0, 90.0 / 20.0), 0.0));
    response[10] = ZynComplex(std::pow(10.0, 97.5 / 20.0), 0.0);
    trace->SetResultFrequencyResponse(response);
    QVector<float> frequencies(512);
    // Point i lies at 20 + i Hz, from 20 to 531, so a frequency found in the output names its
    // point directly.
    for (int i = 0; i < 512; ++i)
        frequencies[i] = 20.0f + i;
    trace->ResultAmplitude().SetX(frequencies);
    // The level curve the plots draw, as a prediction fills it beside the response.
    QVector<float> levels(512, 90.0f);
    levels[10] = 97.5f;
    trace->ResultAmplitude().SetY(levels);
    // Only the level curve takes the variable length. The phase always has 512 points, which shows
    // that a short curve does not drag its neighbour with it.
    trace->ProcessorAmplitude().SetY(QVector<float>(processorPoints, -3.0f));
    trace->ProcessorPhase().SetY(QVector<float>(512, 45.0f));
    trace->SetMicName(microphone);
    // Comes back as the Delay field in the first line of the trace text.
    trace->SetResultValue(2.5);
    return trace;
}

} // namespace

// Exercises the exports through files in a temporary folder. Qt Test runs initTestCase once and
// init and cleanup around each test slot, so every test starts with a new project holding a
// default layer. Test slots fill it through load, addTrace or the arrays in `m_arrays`, export it,
// and read the file back to compare cells or lines.
class TestExports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void inventory();
    void positions();
    void groupMemberInFeet();
    void frequencyResponse();
    void frequencyResponseWithoutTraces();
    void liveTraceText();
    void predictionLevels();

private:
    // Looked up on each call, because init replaces the active project between tests.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // Reads the systems of a loudspeaker part into the active project.
    bool load(const QByteArray& part);
    // Configures three rows of which only one is a shown trace.
    void addTrace(const QString& name, bool live, int processorPoints);

    // Removed with its contents when the test object goes. The tests never create its subfolder
    // "none", so a path in there is a save that must fail.
    QTemporaryDir m_dir;
    // Owns the arrays whose raw pointers the inventory test inserts into the project; they must
    // live until that project is closed.
    std::vector<std::unique_ptr<ZynSystemLoudSpeakerArray>> m_arrays;
};

// Sets up what outlasts a single project: settings, log, product data and rig constraints.
void TestExports::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(m_dir.isValid());
    QList<FixtureProduct> products;
    // The elements built by Element all name the model "Box", so one product serves every test.
    products.append({ "Box", 800.0, ArrayKindPoints(), true, true, QString(), 600.0 });
    WriteFixtureProducts(products);
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
}

// A failed check here makes Qt Test skip the test slot, so the tests may use project() without
// testing it for null.
void TestExports::init()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    QCOMPARE(project()->CreateDefaultLayer(), 0);
    // The limits belong to a singleton and not to the new project, so they are set again for each
    // test.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

// Runs after a failed test as well, so one failure does not leave its project behind for the next.
void TestExports::cleanup()
{
    // Closed before the arrays are freed, since the project still holds pointers to them.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_arrays.clear();
    // The unit is global, and groupMemberInFeet leaves it at feet.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, int(ZYN_METERS));
}

// True means only that the part was written and handed to the parser; callers check the number of
// objects to see what was read.
bool TestExports::load(const QByteArray& part)
{
    const QString path = m_dir.filePath("part.xml");
    QFile file(path);
    const QByteArray text = "<Loudspeakers>" + part + "</Loudspeakers>";
    // A short write counts as a failure. Truncate lets every call reuse the same file name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    // Closing flushes the text, which the parser then reads by path through a file of its own.
    file.close();
    ZynProjectLoadData load;
    // The XML built here names no layer, so its systems land in the current one; positions()
    // checks that name in its lines.
    load.nameForObjectsWithoutLayer = project()->GetCurrentLayerName();
    ZynLoudspeakerXMLParser parser;
    ZynLoudspeakerKinds::InstallAll(parser);
    parser.ReadXMLData(*project(), path, load);
    return true;
}

// Replaces the configured rows on every call. A failed QVERIFY returns only from this helper, so
// the calling test goes on.
void TestExports::addTrace(const QString& name, bool live, int processorPoints)
{
    ZynMeasurementViewerData* data = project()->GetMeasurementViewerData();
    QVERIFY(data->GetSettings()->SetTrace(name, MakeTrace("Mic 1", processorPoints)));
    QMap<int, ZynConfiguredTrace> rows;
    ZynConfiguredTrace row;
    row.SetTraceName(name);
    row.SetIsLive(live);
    row.SetFrequencyVisible(true);
    rows.insert(0, row);
    // Hidden, and shown without a trace: neither takes part.
    ZynConfiguredTrace hidden = row;
    hidden.SetFrequencyVisible(false);
    rows.insert(1, hidden);
    ZynConfiguredTrace missing = row;
    // Visible like row 0, but no trace is stored under this name.
    missing.SetTraceName("No such trace");
    rows.insert(2, missing);
    data->SetConfiguredTraces(rows);
}

// Covers which headings appear, the gap between the two tables, the order of arrays and models,
// and the result codes: 0 done, 17 nothing to export, 21 not written.
void TestExports::inventory()
{
    QVERIFY(project()->AddSignalProcessor("ALDREN 408", "P1"));
    // Given as .xls but saved as .xlsx, which is why the name read back differs. Each export
    // replaces the previous file.
    const QString file = m_dir.filePath("inv.xls");
    QCOMPARE(ZynExport::ExportInventoryToExcel(nullptr, file, { "Fly" }, {}), 17);

    // Only processors.
    QCOMPARE(ZynExport::ExportInventoryToExcel(project(), file, {}, { "P1", "Gone" }), 0);
    XlsxSheet sheet = XlsxTestReader::Read(m_dir.filePath("inv.xlsx")).sheets.value(0);
    QCOMPARE(sheet.name, QString("Sheet1"));
    // Two headings plus the name and type of P1; the unknown processor "Gone" adds nothing.
    QCOMPARE(sheet.cells.size(), 4);
    QCOMPARE(sheet.Cell(0, 0), QString("Signal Processor"));
    QCOMPARE(sheet.Cell(1, 1), QString("ALDREN 408"));

    // Loudspeakers that no map holds (grouped loudspeakers).
    QCOMPARE(ZynExport::ExportInventoryToExcel(project(), file, { "Group 1" }, { "P1" }), 0);
    sheet = XlsxTestReader::Read(m_dir.filePath("inv.xlsx")).sheets.value(0);
    // The loudspeaker headings depend on the list passed in, not on a match in the project. With
    // no row written, the processor heading sits at 0 + 3.
    QCOMPARE(sheet.Cell(0, 0), QString("Loudspeaker"));
    QCOMPARE(sheet.Cell(3, 0), QString("Signal Processor"));
    QCOMPARE(sheet.Cell(4, 0), QString("P1"));

    // Flown models descending, first whatever the list order; others ascending.
    m_arrays.push_back(InventoryArray(ZYN_INVENTORY_GRADIENT_ARRAY, "Subs"));
    project()->InsertGradientArray(m_arrays.back().get());
    m_arrays.push_back(InventoryArray(ZYN_INVENTORY_FLOWN_ARRAY, "Fly"));
    project()->InsertFlownArray(m_arrays.back().get());
    QCOMPARE(ZynExport::ExportInventoryToExcel(project(), file, { "Subs", "Fly" }, { "P1" }), 0);
    sheet = XlsxTestReader::Read(m_dir.filePath("inv.xlsx")).sheets.value(0);
    // Fly lists B before A and Subs A before B. The last model is in row 4, rows 5 and 6 are blank
    // and the processors start in row 7.
    const QStringList rows[] = { { "Loudspeaker", "Model", "Qty" }, { "Fly", "B", "1" }, { "", "A", "2" },
        { "Subs", "A", "2" }, { "", "B", "1" }, { "", "", "" }, { "", "", "" },
        { "Signal Processor", "Type", "" }, { "P1", "ALDREN 408", "" } };
    for (int row = 0; row < 9; ++row) {
        const QStringList written { sheet.Cell(row, 0), sheet.Cell(row, 1), sheet.Cell(row, 2) };
        QCOMPARE(written, rows[row]);
    }

    QCOMPARE(ZynExport::ExportInventoryToExcel(project(), m_dir.filePath("none/inv.xls"), { "Fly" }, {}), 21);
}

// Checks the CSV layout: order by name, quoting, the fields that differ between a single
// loudspeaker and an array, and hidden layers.
void TestExports::positions()
{
    ScriptedMessageHandler messages;
    // The names are loaded out of order. "A%3" would be damaged if a name passed through
    // QString::arg as a pattern, and "Hall, left" contains the field separator.
    QVERIFY(load(Individual("Solo", 6) + Individual("A%3", 2) + Individual("Hall, left", 3)
        + "<FlownLSArray><Name>Fly</Name><X>1</X><Y>2</Y><Z>8</Z><TiltAngle>-3</TiltAngle>"
          "<ToeAngle>10</ToeAngle>"
        + Element("FlownLSElement", "Box") + Element("FlownLSElement", "Box") + "</FlownLSArray>"));
    QCOMPARE(project()->GetLoudspeakerObjects().size(), 4);
    const QString file = m_dir.filePath("positions.csv");
    QVERIFY(ZynExport::ExportLoudspeakerPositionsCsv(project(), file));
    const QList<QByteArray> lines = Contents(file).split('\n');
    // A heading, four systems and the empty piece after the final line break.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0],
        QByteArray(
            "Index,Loudspeaker System  Name,Layer Name,X,Y,Z,x(Roll),y(Tilt),z(Pan) ,Loudspeaker Model,"
            "Loudspeaker Type,Rear X,Rear Y,Rear Z,Reference Point,Units"));
    QVERIFY(lines[5].isEmpty());
    const QByteArray layer = project()->GetCurrentLayerName().toUtf8();
    // The loudspeakers give no reference point of their own in the XML, and the export shows the
    // name of anchor point 0 for them.
    const QByteArray front = ZynCommonUtils::referencePointName(ZynAnchorPoints(0)).toUtf8();
    // A single loudspeaker leaves the three rear coordinates empty but names its reference point.
    QCOMPARE(lines[1],
        "1,A%3," + layer + ",2.00,0.00,0.00,0.00,0.00,0.00,Box,Individual Loudspeaker,,,," + front
            + ",Meters");
    QVERIFY(lines[2].startsWith("2,Fly," + layer + ","));
    // The flown array is the opposite case: an empty reference point, with the rear position
    // filled in (field 11).
    QVERIFY(lines[2].endsWith(",,Meters"));
    const QList<QByteArray> fly = lines[2].split(',');
    QCOMPARE(fly.size(), 16);
    // Tilt is field 7 and the toe angle goes out as pan in field 8.
    QCOMPARE(fly[7], QByteArray("-3.00"));
    QCOMPARE(fly[8], QByteArray("10.00"));
    QVERIFY(!fly[11].isEmpty());
    // Compared as a whole line, because splitting at commas would cut the quoted name in two.
    QCOMPARE(lines[3],
        "3,\"Hall, left\"," + layer + ",3.00,0.00,0.00,0.00,0.00,0.00,Box,Individual Loudspeaker,,,," + front
            + ",Meters");
    QVERIFY(lines[4].startsWith("4,Solo,"));

    // A hidden layer's systems are left out; an unwritable file gives false.
    project()->GetLayerManager()->GetCurrentLayer()->SetLayerVisibility(false, false, false, std::string());
    QVERIFY(ZynExport::ExportLoudspeakerPositionsCsv(project(), file));
    // Only the heading line is left.
    QCOMPARE(Contents(file).count('\n'), 1);
    QVERIFY(!ZynExport::ExportLoudspeakerPositionsCsv(project(), m_dir.filePath("none/p.csv")));
    QVERIFY(!ZynExport::ExportLoudspeakerPositionsCsv(nullptr, file));
}

// A grouped loudspeaker must be exported at its place in the scene, not at its position within the
// group, and in the current unit.
void TestExports::groupMemberInFeet()
{
    ScriptedMessageHandler messages;
    QVERIFY(load(Individual("G1", 1) + Individual("G2", 4)));
    project()->SetPickedObjectIds({});
    // Both loudspeakers are picked, because grouping works on the current selection.
    for (ZynObject* object : project()->GetLoudspeakerObjects())
        project()->AddPickedObject(object->GetGUID(), false);
    QCOMPARE(project()->GroupPickedObjects(), 0);
    ZynObject* group = nullptr;
    for (ZynObject* object : project()->GetLoudspeakerObjects()) {
        if (object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT)
            group = object;
    }
    QVERIFY(group);
    // The two members stay in the map beside their new group.
    QCOMPARE(project()->GetLoudspeakerObjects().size(), 3);
    ZynObject* member = project()->GetLoudspeakerObjects().value("G1");
    double local[3];
    member->GetPosition(local);
    // The member's own position is still the 1 m it was loaded with, so the shift below can reach
    // the file only through the group's transform.
    QCOMPARE(local[0], 1.0);
    // Starts from identity so that the group's offset is exactly 10 m, whatever grouping had set.
    group->GetTransform()->Identity();
    group->GetTransform()->Translate(10, 0, 0);
    // A new project resets the units: the unit is set afterwards.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, QStringLiteral("Feet"));

    const QString file = m_dir.filePath("grouped.csv");
    QVERIFY(ZynExport::ExportLoudspeakerPositionsCsv(project(), file));
    const QList<QByteArray> lines = Contents(file).split('\n');
    // Heading, two members and the empty tail: the group itself gets no line.
    QCOMPARE(lines.size(), 4);
    const QList<QByteArray> g1 = lines[1].split(',');
    QCOMPARE(g1[1], QByteArray("G1"));
    // 1 m within the group plus 10 m is 11 m, and 11 / 0.3048 = 36.09 ft. G2 gives 14 / 0.3048 =
    // 45.93 ft.
    QCOMPARE(g1[3], QByteArray("36.09"));
    QCOMPARE(g1[15], QByteArray("Feet"));
    QCOMPARE(lines[2].split(',')[3], QByteArray("45.93"));
}

// Checks the column layout for one shown trace, whose sections therefore start at columns 2, 9 and
// 16.
void TestExports::frequencyResponse()
{
    // One processor level fewer than the 512 points the export requires.
    addTrace("Live Trace 1", true, 511);
    const QString file = m_dir.filePath("fr.xls");
    QCOMPARE(ZynExport::ExportMicrophoneDataToExcel(nullptr, file), 17);
    // The list argument has no effect on this export: the trace is written although the list does
    // not name it.
    QCOMPARE(ZynExport::ExportMicrophoneDataToExcel(project(), file, { "ignored" }), 0);
    const XlsxBook book = XlsxTestReader::Read(m_dir.filePath("fr.xlsx"));
    QCOMPARE(book.sheets.size(), 1);
    const XlsxSheet& sheet = book.sheets[0];
    QCOMPARE(sheet.name, QString("Frequency Response"));
    QCOMPARE(sheet.Cell(1, 0), QString("Frequency"));
    QCOMPARE(sheet.Cell(0, 2), QString("NARROW"));
    QCOMPARE(sheet.Cell(0, 9), QString("1/6 OCTAVE"));
    QCOMPARE(sheet.Cell(0, 16), QString("1/3 OCTAVE"));
    // Section titles come first and trace labels second, in the order the export merges them. C to
    // H are the six curve columns; G1 would be the fifth of them.
    QCOMPARE(sheet.merges, QStringList({ "C1:H1", "J1:O1", "Q1:V1", "C2:H2", "J2:O2", "Q2:V2" }));
    for (const int c : { 2, 9, 16 }) {
        QCOMPARE(sheet.Cell(1, c), QString("Live: Mic 1"));
        QCOMPARE(sheet.Cell(2, c), QString("Processor Mag"));
        QCOMPARE(sheet.Cell(2, c + 5), QString("Result Phase"));
        // 511 processor levels: that column stays empty.
        QVERIFY(!sheet.Has(4, c));
        // The processor phase is complete and is written, although the level column beside it is
        // empty.
        QCOMPARE(sheet.Number(4, c + 1), 45.0);
        // The trace has no room response, so the Room Mag column stays empty too.
        QVERIFY(!sheet.Has(4, c + 2));
        // Row 515 is 4 + 511, the last point. The tolerance allows for the arithmetic of
        // smoothing, and the peak at point 10 is too far away to matter.
        TARVEK_COMPARE_NEAR(sheet.Number(515, c + 4), 90.0, 1e-3);
        QVERIFY(sheet.Has(515, c + 5));
        QVERIFY(!sheet.Has(516, c + 4));
        // The blank separator column after the six curves.
        QVERIFY(!sheet.Has(4, c + 6));
    }
    // Row 14 is point 10, and column 6 is Result Mag of the unsmoothed section, where the peak
    // must keep its full height.
    QCOMPARE(sheet.Number(14, 6), 97.5);
    QCOMPARE(sheet.Number(4, 0), 20.0);
    QCOMPARE(sheet.Number(515, 0), 531.0);
    // Row 3 and column 1 are left blank by the layout, and column 23 is where a fourth section
    // would start (3 * 7 + 2).
    QVERIFY(!sheet.Has(3, 2));
    QVERIFY(!sheet.Has(4, 1));
    QVERIFY(!sheet.Has(0, 23));
}

// Separates the two ways of getting no file: nothing to show (17) and a folder that does not exist
// (21).
void TestExports::frequencyResponseWithoutTraces()
{
    project()->GetMeasurementViewerData()->SetConfiguredTraces({});
    const QString file = m_dir.filePath("empty.xlsx");
    // A workbook of headers alone is not written.
    QCOMPARE(ZynExport::ExportMicrophoneDataToExcel(project(), file), 17);
    QVERIFY(!QFile::exists(file));
    // A shown trace is needed here, or the export would return 17 before it tried to save.
    addTrace("Live Trace 1", true, 511);
    QCOMPARE(ZynExport::ExportMicrophoneDataToExcel(project(), m_dir.filePath("none/x.xlsx")), 21);
}

// Checks the text form of one trace, whose levels are written relative to its peak.
void TestExports::liveTraceText()
{
    addTrace("Live Trace 1", true, 512);
    // The base name of the file opens the first line, so the "%2" in it must come through
    // unchanged.
    const QString file = m_dir.filePath("T%2.txt");
    QCOMPARE(ZynExport::ExportLiveTraceToText(file, "Live Trace 1"), 0);
    const QByteArray text = Contents(file);
    QList<QByteArray> lines = text.split('\n');
    QVERIFY(lines.takeLast().isEmpty());
    // Two heading lines and one line for each of the 512 points.
    QCOMPARE(lines.size(), 514);
    // SPL is the highest level of the trace, and each field is padded to 15 characters.
    QCOMPARE(lines[0], QByteArray("T%2\tSPL\t97.500000      \tDelay\t2.500000       "));
    QCOMPARE(lines[1], QByteArray("Frequency (Hz) \tMagnitude (dB) \tPhase (degrees)\tCoherence      "));
    QCOMPARE(lines[2], QByteArray("20.000000      \t-7.500000      \t0.000000       \t1.00           "));
    QCOMPARE(lines[12].split('\t')[1], QByteArray("0.000000       "));

    // An unknown trace has its own code, 1, while an empty file name gives 17.
    QCOMPARE(ZynExport::ExportLiveTraceToText(file, "Unknown"), 1);
    QCOMPARE(ZynExport::ExportLiveTraceToText(QString(), "Live Trace 1"), 17);
    QString reason;
    QCOMPARE(ZynExport::ExportLiveTraceToText(m_dir.filePath("none/t.txt"), "Live Trace 1", &reason), 21);
    QVERIFY(!reason.isEmpty());
    // The calls that failed, one of them aimed at this same file, left its text as it was.
    QCOMPARE(Contents(file), text);
}

// Covers the prediction report: row capacity, number text, styles and the message shown for each
// outcome.
void TestExports::predictionLevels()
{
    ScriptedMessageHandler messages;
    // More rows than an .xls sheet holds.
    QVector<QVector4D> points(65536);
    // Half steps are exact in float, so the last point can be compared without tolerance: 65535 *
    // 0.5 = 32767.5, with level 80 + 65535 % 10 = 85.
    for (int i = 0; i < points.size(); ++i)
        points[i] = QVector4D(i * 0.5f, 1.0f, 2.0f, 80.0f + (i % 10));
    // Floats reach the sheet as the program shows them, with no widening noise.
    points[1] = QVector4D(1.2f, -0.35f, 4.1f, 93.27f);
    const QString file = m_dir.filePath("spl.xls");
    QCOMPARE(ZynExport::ExportPredictionPlaneSplReport(project(), file, points), 0);
    QCOMPARE(messages.texts(), QStringList { "Prediction Plane SPL Report Saved" });
    const XlsxBook book = XlsxTestReader::Read(m_dir.filePath("spl.xlsx"));
    // Taken with value(), so a file that could not be read gives an empty sheet and failed
    // comparisons, not an index out of range.
    const XlsxSheet sheet = book.sheets.value(0);
    QCOMPARE(sheet.name, QString("Prediction Plane SPL values"));
    QCOMPARE(sheet.Cell(0, 0), QString("X (m)"));
    QCOMPARE(sheet.Cell(0, 2), QString("Z (m)"));
    QCOMPARE(sheet.Cell(0, 3), QString("SPL Value (dB)"));
    // Headers centred at the top, data unformatted; both in Arial 10.
    for (const int row : { 0, 1 }) {
        const XlsxCellStyle style = book.Style(0, row, 3);
        QCOMPARE(style.alignment, row == 0 ? 0x02 : 0x20);
        QCOMPARE(style.font, QString("Arial"));
        QCOMPARE(style.size, 10.0);
    }
    QCOMPARE(sheet.Number(1, 3), 80.0);
    // Compared as text: 1.2f merely widened to double would be stored as about 1.2000000477.
    QCOMPARE(sheet.Cell(2, 0), QString("1.2"));
    QCOMPARE(sheet.Number(2, 0), 1.2);
    QCOMPARE(sheet.Number(2, 1), -0.35);
    QCOMPARE(sheet.Number(2, 2), 4.1);
    QCOMPARE(sheet.Number(2, 3), 93.27);
    QCOMPARE(sheet.Number(65536, 0), 32767.5);
    QCOMPARE(sheet.Number(65536, 3), 85.0);

    // Past the last .xlsx row the report is refused; a failed save is told as such.
    messages.messages.clear();
    // With the heading in row 0 there is room for MaxRow points, so this is one too many.
    points.resize(ZynWorksheet::MaxRow + 1);
    QCOMPARE(ZynExport::ExportPredictionPlaneSplReport(project(), m_dir.filePath("more.xlsx"), points), 17);
    // The count is checked before a workbook is built, so the refusal leaves no file.
    QVERIFY(!QFile::exists(m_dir.filePath("more.xlsx")));
    QCOMPARE(messages.texts(),
        QStringList { "Prediction Plane SPL Report is not saved as maximum number of row exceeds." });
    // Cleared so that the list holds only the message of the next export.
    messages.messages.clear();
    QCOMPARE(ZynExport::ExportPredictionPlaneSplReport(project(), m_dir.filePath("none/s.xlsx"), { {} }), 21);
    QCOMPARE(messages.texts(), QStringList { "Prediction Plane SPL Report could not be saved" });
    QCOMPARE(messages.messages[0].type, ZYN_MESSAGE_ERROR);
    // The null project is refused first, whatever the points.
    QCOMPARE(ZynExport::ExportPredictionPlaneSplReport(nullptr, file, {}), 17);
}

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestExports)
#include "tst_exports.moc"
