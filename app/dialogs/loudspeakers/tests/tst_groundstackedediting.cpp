// The ground-stacked insert page's rigging status (fixed calculator results),
// rigging report (recording writers and file chooser) and element table
// editing under the shipped rigging data.
#include "GroundStackedFixture.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynRiggingExportService.h"
#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynGroundStackedLSInsert.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Col = ZynLoudSpeakerModel::Column;

namespace {

// In the default six-row table the frame is the bottom element, so it stands in row 5, the last
// one; row 0 is the top of the stack.
const QString kFrame = QStringLiteral("HARL-TAMSIN (Ground Stack)");

// Canned results for the calculator, kept apart from it because a new FixedCalculator is made
// whenever the page asks for one. A test sets the fields here, and calculators made earlier or
// later read the same values and append to the same call log.
struct FixedRigging
{
    ZynArraySummary summary;
    // The centre of gravity in metres, handed out for the splay-only call; `turned` is the one for
    // the full orientation. Tests give the two different x values to see which label uses which
    // call.
    double relative[3] = { 0.0, 0.0, 0.0 };
    double turned[3] = { 0.0, 0.0, 0.0 };
    // The position code behind COGLabel: in the tests 2 reads "Above Rigging" and 4 reads "In
    // Front \nof Rigging".
    int code = 1;
    double rear = 0.0;
    double front = 0.0;
    QStringList calls;
};

// Stands in for the real calculation. The factory passes each instance to the page as a
// unique_ptr, while the results stay in the fixture, so the referenced FixedRigging has to outlive
// the page.
class FixedCalculator : public ZynInsertRiggingCalculator
{
public:
    explicit FixedCalculator(FixedRigging& fixed)
        : m_fixed(fixed)
    { }
    // Fills in nothing. The ground-stacked page has no use for it, and a stray call would show up
    // as "flown" in the exact call list that statusInFeetAndPounds() compares.
    void CalculateFlownInfo(const ZynSystemLoudSpeakerAnchor&, const std::vector<ZynLoudSpeakerElement>&, int,
        int, ZynArraySummary&) override
    {
        m_fixed.calls << QStringLiteral("flown");
    }
    // Logs the number of elements with the two indices, so the default stack gives "ground 6 0 0",
    // and replaces the whole summary, including its point lists.
    void CalculateGroundStackInfo(const ZynSystemLoudSpeakerAnchor&,
        const std::vector<ZynLoudSpeakerElement>& elements, int pickUp, int safety,
        ZynArraySummary& summary) override
    {
        m_fixed.calls << QStringLiteral("ground %1 %2 %3").arg(elements.size()).arg(pickUp).arg(safety);
        summary = m_fixed.summary;
    }
    // The flags are logged as 1 or 0: "elements 1 1 0" means kind 1, the current object, and not
    // splay-only. The splayOnly flag alone decides which centre of gravity and which loads come
    // back.
    void CalculateArrayElements(const QString&, int kind, double& x, double& y, double& z, int& status,
        double& rear, double& front, bool currentObject, bool splayOnly) override
    {
        m_fixed.calls << QStringLiteral("elements %1 %2 %3").arg(kind).arg(currentObject).arg(splayOnly);
        const double* cog = splayOnly ? m_fixed.relative : m_fixed.turned;
        x = cog[0];
        y = cog[1];
        z = cog[2];
        // The relative call reports nonsense: the turned call's values count.
        status = splayOnly ? 0 : m_fixed.code;
        rear = splayOnly ? -1.0 : m_fixed.rear;
        front = splayOnly ? -1.0 : m_fixed.front;
    }
    double CalculatePullBack(const ZynSystemLoudSpeakerArray&, QList<QVector2D>&, QList<QVector2D>&,
        ZynPullBackStatus&, const double*, const double*, int) override
    {
        return 0.0;
    }

private:
    FixedRigging& m_fixed;
};

// Takes the place of the report writers. It writes no file, but logs each call in order and keeps
// the geometry it was given, so a test can check both the sequence and the mirrored points.
struct RecordingService : ZynRiggingExportService
{
    QStringList log;
    PointList cogs;
    PointList topFront;
    PointList topRear;
    // The pass number is logged first because the page calls this twice for one file and the order
    // of the passes matters. Zero is returned on each call.
    int ExportRiggingReport(
        ZynProject*, const QString& fileName, ZynSystemLoudSpeakerArray& array, int pass) override
    {
        log << QStringLiteral("report %1 %2 %3").arg(pass).arg(fileName, array.GetAnchor()->GetName());
        return 0;
    }
    // Keeps the centre of gravity, front and rear lists; the two unnamed point lists are ignored,
    // so no test here covers them.
    void ExportRiggingScript(const PointList& cogList, const PointList& front, const PointList& rear,
        const PointList&, const PointList&, const QString& baseName) override
    {
        cogs = cogList;
        topFront = front;
        topRear = rear;
        log << QStringLiteral("script ") + baseName;
    }
};

} // namespace

// Each test gets a new project from init() and builds its own page with makePage(), after it has
// set the units, calculator factory or processors that the page should start with. The canned
// results, the recording service and the file chooser's answer are members, because the installed
// handlers reach them through this object.
class TestGroundStackedEditing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Status
    void statusInFeetAndPounds();
    void unsupportedOrientation_data();
    void unsupportedOrientation();
    void currentsAndCounts();
    // Report
    void reportOrderAndMirroredGeometry();
    void noReportWithoutFileNameOrLayer();
    // Table
    void bottomChangeKeepsModelsAndSnapsAngles();
    void middleChangeReplacesRowsAbove();
    void modelCarryingNothingRemovesRowsAbove();
    void addAndRemoveOnTop();
    void addRefusedOnTopOfNothing();
    void multiAssignSplay();
    void multiAssignProcessorSkipsAccessory();

private:
    // Needs the project from init(). The host is filled first, so the page finds a name and a
    // layer when it is constructed. The name "Stack" given here is the one that later appears in
    // the report log.
    void makePage()
    {
        m_host = std::make_unique<FakeInsertHost>();
        m_host->Fill(m_project->project(), QStringLiteral("Stack"));
        m_page = new ZynGroundStackedLSInsert(m_host.get());
        m_host->layout()->addWidget(m_page->GetInsertWidget());
    }
    ZynLoudSpeakerModel& table() const { return m_page->GetElementModel(); }
    // The default EditRole reads the stored value even where the table shows nothing, such as the
    // frame's ID. Pass Qt::DisplayRole to test what the user sees, or one of the ZynSettingsModel
    // roles for the lists behind a cell.
    QVariant cell(int row, int column, int role = Qt::EditRole) const
    {
        return table().data(table().index(row, column), role);
    }
    // Writes the cell without going through a page slot, so a test can store an angle that the row
    // does not offer, such as -8 or -12, and then watch what the next edit makes of it.
    void setSplay(int row, double value)
    {
        table().setData(table().index(row, Col::Splay), value, Qt::EditRole);
    }
    // As the model delegate does: the cell first, then the slot.
    void chooseModel(int row, const QString& name)
    {
        table().setData(table().index(row, Col::Model), name, Qt::EditRole);
        m_page->SetModels(table().index(row, Col::Model), name);
    }
    // The names run from the top of the stack down, so the bottom element comes last in each
    // expected list.
    QStringList models() const
    {
        QStringList list;
        for (int row = 0; row < table().rowCount(); ++row)
            list << cell(row, Col::Model).toString();
        return list;
    }
    // findChild() gives null for an unknown name or a wrong type, and the callers dereference the
    // result at once, so the names must match the objectNames in the form.
    template <class T> T* widget(const char* name) const
    {
        return m_page->GetInsertWidget()->findChild<T*>(QLatin1String(name));
    }
    QString text(const char* label) const { return widget<QLabel>(label)->text(); }

    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<FakeInsertHost> m_host;
    ZynGroundStackedLSInsert* m_page = nullptr;
    // The calculators hold a reference to this object. init() therefore assigns new values to it
    // instead of replacing the object.
    FixedRigging m_fixed;
    RecordingService m_service;
    QStringList m_chooser;
    // What the file chooser handler returns; an empty string plays the part of a cancelled dialog.
    QString m_chosenFile;
    // The chosen reports' folder: the file dialogs refuse a missing one.
    QTemporaryDir m_reports;
};

void TestGroundStackedEditing::initTestCase()
{
    // When this check fails in initTestCase(), Qt Test skips the test functions, so none of them
    // runs without the services.
    QVERIFY(PrepareGroundStackServices());
}

void TestGroundStackedEditing::init()
{
    m_project = std::make_unique<PanelProject>();
    // The units are process-wide, so they are set before any page exists; the expected label texts
    // depend on them.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);
    ZynGroundStackedLSInsert::ResetStateForTesting();
    m_fixed = FixedRigging();
    // Assigning a new object clears the log and the point lists but leaves the address unchanged,
    // so the pointer registered on the next line stays valid from test to test.
    m_service = RecordingService();
    ZynRiggingExportService::SetInstanceForTesting(&m_service);
    m_chooser.clear();
    m_chosenFile = m_reports.filePath("r.xlsx");
    // The log gets one entry for each dialog, which lets a test check the caption and filter and
    // also count how often the page asked for a file.
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request& request) {
        m_chooser << request.caption + QStringLiteral(" | ") + request.filter;
        return m_chosenFile;
    });
}

void TestGroundStackedEditing::cleanup()
{
    // The host with its page goes before the project, because the page works on that project's
    // data.
    m_host.reset();
    m_page = nullptr;
    m_project.reset();
    // The factory and the handlers set by the tests capture this object or a test's local
    // variables, so they are taken out again here, whether the test passed or stopped at a failed
    // check.
    ZynInsertRiggingCalculator::SetFactoryForTesting({});
    ZynRiggingExportService::SetInstanceForTesting(nullptr);
    ZynFileChooser::SetHandlerForTesting({});
    ZynDialogRunner::setHandlerForTesting({});
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);
    ZynGroundStackedLSInsert::ResetStateForTesting();
}

// Status ------------------------------------------------------------------------------

void TestGroundStackedEditing::statusInFeetAndPounds()
{
    // Feet and pounds are chosen before the page is built, so its fields and labels start in these
    // units.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_POUNDS);
    m_fixed.summary.totalWeight = 100.0;
    m_fixed.summary.points.span = 2.5; // already in the display unit
    m_fixed.summary.points.depth = 1.25;
    m_fixed.summary.points.width = 0.5;
    m_fixed.relative[0] = 0.1;
    m_fixed.relative[2] = 1.0;
    m_fixed.turned[0] = 0.2;
    m_fixed.turned[2] = 1.0;
    m_fixed.rear = 10.0;
    m_fixed.front = 20.0;
    m_fixed.code = 4;
    // Logging the slot proves that the calculator is asked for the ground-stacked preview, and not
    // for that of another page.
    ZynInsertRiggingCalculator::SetFactoryForTesting([this](ZynProject::PreviewSlot slot) {
        m_fixed.calls << QStringLiteral("slot %1").arg(int(slot));
        return std::make_unique<FixedCalculator>(m_fixed);
    });
    makePage();
    // The field holds the display unit, here 1 ft. The absolute x is therefore 0.2 m, which is
    // 0.66 ft, plus 1.00 ft: 1.66 ft. Taking the field as metres would give 3.94 ft.
    widget<ZynDoubleSpinBox>("xRefPos")->setValue(1.0);
    // Drops whatever building the page and setting the field have logged, so the list compared
    // below belongs to a single update.
    m_fixed.calls.clear();
    m_page->UpdateRiggingStatus();

    // The order is part of the check: the summary first, then the splay-only call for the relative
    // position, then the turned call for the absolute position, the loads and the code.
    QCOMPARE(m_fixed.calls,
        QStringList({ QStringLiteral("slot %1").arg(int(ZynProject::GroundStackedPreview)), "ground 6 0 0",
            "elements 1 1 1", "elements 1 1 0" }));
    // 0.1 m is 0.33 ft and 1.0 m is 3.28 ft; these numbers come from the relative call.
    QCOMPARE(text("relCOGPosLabel"), QString("(0.33,0.00,\n3.28) ft"));
    QCOMPARE(text("absCOGPosLabel"), QString("(1.66,0.00,\n3.28) ft"));
    QCOMPARE(text("totalWeightLabel"), QString("220.46 lb"));
    // The span is printed as it came, 2.50; converting it once more from metres would show 8.20.
    QCOMPARE(text("arraySpanLabel"), QString("2.50 ft"));
    QCOMPARE(text("arrayDepthLabel"), QString("1.25 ft"));
    QCOMPARE(text("arrayWidthLabel"), QString("0.50 ft"));
    QCOMPARE(text("RefPosLabel"), QString("Reference Point Position (ft)"));
    // Loads arrive in kilograms: 10 kg is 22.05 lb and 20 kg is 44.09 lb.
    QCOMPARE(text("rearRiggingLoadLabel"), QString("22.05 lb"));
    QCOMPARE(text("frontRiggingLoadLabel"), QString("44.09 lb"));
    QCOMPARE(text("COGLabel"), QString("In Front \nof Rigging"));
    // The results keep metres for the insert and the preview.
    QCOMPARE(ZynGroundStackedLSInsert::GetRiggingStatus().cogX, 0.2);
}

// The rows sit at the limits: a roll of only half a degree is refused, and so is a tilt of exactly
// 90 either way, while 89.99 still gets its loads.
void TestGroundStackedEditing::unsupportedOrientation_data()
{
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<bool>("supported");
    QTest::newRow("roll -0.5") << -0.5 << 0.0 << false;
    QTest::newRow("tilt 90") << 0.0 << 90.0 << false;
    QTest::newRow("tilt -90") << 0.0 << -90.0 << false;
    QTest::newRow("tilt 89.99") << 0.0 << 89.99 << true;
}

// The calculator returns the same good results for each row, so "N/A" can only come from the
// page's own check of roll and tilt.
void TestGroundStackedEditing::unsupportedOrientation()
{
    QFETCH(double, roll);
    QFETCH(double, tilt);
    QFETCH(bool, supported);
    m_fixed.code = 2;
    m_fixed.rear = 100.0;
    m_fixed.front = 50.0;
    ZynInsertRiggingCalculator::SetFactoryForTesting(
        [this](ZynProject::PreviewSlot) { return std::make_unique<FixedCalculator>(m_fixed); });
    makePage();
    widget<ZynDoubleSpinBox>("rollAngle")->setValue(roll);
    widget<ZynDoubleSpinBox>("tiltAngle")->setValue(tilt);
    m_page->UpdateRiggingStatus();
    QCOMPARE(text("rearRiggingLoadLabel"), supported ? QString("100.00 kg") : QString("N/A"));
    QCOMPARE(text("frontRiggingLoadLabel"), supported ? QString("50.00 kg") : QString("N/A"));
    QCOMPARE(text("COGLabel"), supported ? QString("Above Rigging") : QString("N/A"));
}

void TestGroundStackedEditing::currentsAndCounts()
{
    // Setting 2 selects the 230 V current. The 99.0 in current100 is a decoy that would appear in
    // ecTotals if the wrong field were read.
    m_project->project()->GetSettings()->voltageConsumed = 2;
    m_fixed.summary.current230 = 10.0;
    m_fixed.summary.current100 = 99.0;
    ZynInsertRiggingCalculator::SetFactoryForTesting(
        [this](ZynProject::PreviewSlot) { return std::make_unique<FixedCalculator>(m_fixed); });
    makePage();
    m_page->UpdateRiggingStatus();
    QCOMPARE(text("label_85"), QString("Current @ 230 V"));
    QCOMPARE(text("ecTotals"), QString("10.00"));
    // The second total adds 30 percent: 10.00 becomes 13.00.
    QCOMPARE(text("ecTotals_30_percent"), QString("13.00"));
    // The splays of the default stack: -2 above the frame, -0.5 above that.
    QCOMPARE(text("topBoxAngle"), QString::number(-2.0 - 4 * 0.5, 'g', 6));

    // A frame and two loudspeakers: the quantity is that of the loudspeakers,
    // whose current the totals hold; the frame is none.
    while (table().rowCount() > 3)
        table().RemoveRow(0);
    // Row 0 was removed until three rows were left, so two TAMSIN stand on the frame, and both
    // counts read 2 instead of 3.
    m_page->UpdateRiggingStatus();
    QCOMPARE(text("ecCountTotal"), QString("2"));
    QCOMPARE(text("ecCountTotal_30Percent"), QString("2"));

    // Another setting leaves the voltage text and empties the totals.
    m_project->project()->GetSettings()->voltageConsumed = 7;
    m_page->UpdateRiggingStatus();
    QCOMPARE(text("label_85"), QString("Current @ 230 V"));
    QVERIFY(text("ecTotals").isEmpty());
    QVERIFY(text("ecTotals_30_percent").isEmpty());
}

// Report ------------------------------------------------------------------------------

void TestGroundStackedEditing::reportOrderAndMirroredGeometry()
{
    // Front and rear lie on opposite sides of zero and differ in size, so a swap without a sign
    // change, or a sign change without a swap, would fail the checks below.
    m_fixed.summary.points.topFront = { QVector2D(200.0f, 1000.0f) };
    m_fixed.summary.points.topRear = { QVector2D(-100.0f, 1000.0f) };
    m_fixed.summary.points.cogPairs = { QVector2D(30.0f, 500.0f) };
    m_fixed.summary.points.linkFlags = { true };
    ZynInsertRiggingCalculator::SetFactoryForTesting(
        [this](ZynProject::PreviewSlot) { return std::make_unique<FixedCalculator>(m_fixed); });
    makePage();
    // Fills the page's status from the canned summary; the report takes its geometry from there.
    m_page->UpdateRiggingStatus();
    // The name has two dots on purpose: the script's base name ends at the first one, so
    // "r.v2.xlsx" gives "r" in the same folder.
    m_chosenFile = m_reports.filePath("r.v2.xlsx");
    m_page->onRiggingReport();

    QCOMPARE(m_chooser, QStringList("Export Options | Excel files (*.xlsx)"));
    // Pass 1 comes before pass 0, both for the same file, and the script follows last.
    QCOMPARE(m_service.log,
        QStringList({ "report 1 " + m_chosenFile + " Stack", "report 0 " + m_chosenFile + " Stack",
            "script " + m_reports.filePath("r") }));
    // Mirroring negates x and swaps the sides, while y stays: the rear point at -100 becomes the
    // front at 100, the front at 200 becomes the rear at -200, and the centre of gravity moves
    // from 30 to -30.
    QCOMPARE(m_service.topFront, QList<QVector2D>({ QVector2D(100.0f, 1000.0f) }));
    QCOMPARE(m_service.topRear, QList<QVector2D>({ QVector2D(-200.0f, 1000.0f) }));
    QCOMPARE(m_service.cogs, QList<QVector2D>({ QVector2D(-30.0f, 500.0f) }));
    // The page's own results stay as calculated.
    const ZynArrayElementPoints& points = ZynGroundStackedLSInsert::GetRiggingStatus().summary.points;
    // The mirroring must work on a copy. If it changed the stored points, a second report without
    // a new calculation would turn them back again.
    QCOMPARE(points.topFront, QList<QVector2D>({ QVector2D(200.0f, 1000.0f) }));
    QCOMPARE(points.cogPairs, QList<QVector2D>({ QVector2D(30.0f, 500.0f) }));
}

void TestGroundStackedEditing::noReportWithoutFileNameOrLayer()
{
    makePage();
    // With an empty answer the dialog has been shown once, but neither the report nor the script
    // is written.
    m_chosenFile.clear();
    m_page->onRiggingReport();
    QCOMPARE(m_chooser.size(), 1);
    QVERIFY(m_service.log.isEmpty());

    // No name or an unknown layer: not even the file dialog.
    m_chosenFile = m_reports.filePath("r.xlsx");
    m_host->name->clear();
    m_page->onRiggingReport();
    m_host->name->setText("Stack");
    m_host->layers->clear();
    m_host->layers->addItem("No such layer");
    m_page->onRiggingReport();
    // Still the one dialog from the first attempt: the name and the layer are checked before the
    // user is asked for a file.
    QCOMPARE(m_chooser.size(), 1);
    QVERIFY(m_service.log.isEmpty());
}

// Table -------------------------------------------------------------------------------

// The frame below five TAMSIN becomes a 420-SUBRA: TAMSIN may stand on it, so
// every model stays; the first TAMSIN takes the angles listed for it over the
// subwoofer, its -8 snapped to the nearest one.
void TestGroundStackedEditing::bottomChangeKeepsModelsAndSnapsAngles()
{
    makePage();
    // Row 4 is the TAMSIN directly over the bottom element. Its new list ends at -5, so -8 moves
    // by 3 to -5, while the -3 in row 3 must stay as it is.
    setSplay(4, -8.0);
    setSplay(3, -3.0);
    chooseModel(5, "420-SUBRA");
    QCOMPARE(models(), QStringList({ "TAMSIN", "TAMSIN", "TAMSIN", "TAMSIN", "TAMSIN", "420-SUBRA" }));
    QCOMPARE(cell(4, Col::Splay, ZynSettingsModel::Options).toList(),
        QVariantList({ 10.0, 8.0, 6.0, 4.0, 3.0, 0.0, -2.0, -3.0, -5.0 }));
    QCOMPARE(cell(4, Col::Splay).toDouble(), -5.0);
    QCOMPARE(cell(3, Col::Splay).toDouble(), -3.0);
    QCOMPARE(cell(4, Col::Model, ZynSettingsModel::Options).toStringList(),
        QStringList({ "420-SUBRA front facing", "420-SUBRA rear facing", "TAMSIN", "TAMSIN-M80" }));
    // The subwoofer is a loudspeaker: numbered and shown.
    QCOMPARE(cell(5, Col::Id, Qt::DisplayRole).toString(), QString("1"));
    // With the frame at the bottom the top loudspeaker is number 5; the subwoofer now counts as
    // number 1, so each one above it moves up by one.
    QCOMPARE(cell(0, Col::Id).toString(), QString("6"));
}

void TestGroundStackedEditing::middleChangeReplacesRowsAbove()
{
    makePage();
    // Row 1 lies above the changed row, so its model will be replaced; the angle set here shows
    // that the replacement does not reset it.
    setSplay(1, -7.0);
    // The change at row 3 spreads upwards to rows 0 to 2, because only CADDO is offered on top of
    // CADDO. The TAMSIN in row 4 and the frame below are not touched.
    chooseModel(3, "CADDO");
    QCOMPARE(models(), QStringList({ "CADDO", "CADDO", "CADDO", "CADDO", "TAMSIN", kFrame }));
    QCOMPARE(table().rowCount(), 6);
    const QVariantList caddo = cell(2, Col::Splay, ZynSettingsModel::Options).toList();
    QCOMPARE(caddo.value(0).toDouble(), 0.0);
    QCOMPARE(caddo.value(1).toDouble(), -0.5);
    QCOMPARE(caddo.size(), 13);
    QCOMPARE(cell(0, Col::Model, ZynSettingsModel::Options).toStringList(), QStringList("CADDO"));
    // Each row keeps its own angle where the new options hold it.
    QCOMPARE(cell(1, Col::Splay).toDouble(), -7.0);
    QCOMPARE(cell(4, Col::Model).toString(), QString("TAMSIN"));
}

void TestGroundStackedEditing::modelCarryingNothingRemovesRowsAbove()
{
    makePage();
    setSplay(3, -4.0);
    setSplay(4, -5.0);
    // Nothing may stand on this model, so rows 0 and 1 go and the changed row 2 becomes row 0. The
    // old rows 3 and 4 move to 1 and 2 and must bring their angles -4 and -5 with them.
    chooseModel(2, "420-SUBRA-OLD");
    QCOMPARE(models(), QStringList({ "420-SUBRA-OLD", "TAMSIN", "TAMSIN", kFrame }));
    // The index counts loudspeakers from the bottom without the frame: two TAMSIN, then this one
    // as the third.
    QCOMPARE(cell(0, Col::Id, ZynSettingsModel::SpeakerIndex).toInt(), 3);
    QVERIFY(cell(0, Col::Splay, ZynSettingsModel::Options).toList().isEmpty());
    QCOMPARE(cell(1, Col::Splay).toDouble(), -4.0);
    QCOMPARE(cell(2, Col::Splay).toDouble(), -5.0);
}

void TestGroundStackedEditing::addAndRemoveOnTop()
{
    // The processor is added before the page is built, so the rows start out assigned to P1 and
    // the new top element has an assignment to copy.
    QVERIFY(m_project->project()->AddSignalProcessor("ALDREN 816", "P1"));
    makePage();
    // The host is kept low and is shown, so the table gets a real layout and a scroll bar with a
    // range.
    m_host->resize(600, 300);
    m_host->show();
    QTableView* view = widget<QTableView>("systemElements_tableWidget");
    QScrollBar* scroll = view->verticalScrollBar();

    // The new top keeps the old top's angle, offered or not.
    setSplay(0, -12.0);
    table().setData(table().index(0, Col::Output), QStringLiteral("Output Channel 3"), Qt::EditRole);
    m_page->on_insertElementGroundStackLS_clicked();
    QCOMPARE(table().rowCount(), 7);
    QCOMPARE(cell(0, Col::Model).toString(), QString("TAMSIN"));
    QCOMPARE(cell(0, Col::Model, ZynSettingsModel::Options).toStringList(),
        QStringList({ "TAMSIN", "TAMSIN-M80" }));
    QCOMPARE(cell(0, Col::Splay).toDouble(), -12.0);
    QCOMPARE(cell(0, Col::Splay, ZynSettingsModel::Options).toList().size(), 16);
    QCOMPARE(cell(0, Col::Id, ZynSettingsModel::SpeakerIndex).toInt(), 6);
    QCOMPARE(cell(0, Col::Id).toString(), QString("6"));
    QCOMPARE(cell(0, Col::Processor).toString(), QString("P1"));
    QCOMPARE(cell(0, Col::Output).toString(), QString("Output Channel 3"));
    QVERIFY(cell(0, Col::CenterLine).toBool());

    // At 40 rows adding only scrolls to the top.
    while (table().rowCount() < 40)
        m_page->on_insertElementGroundStackLS_clicked();
    // Without a range to scroll, the check for position 0 below would pass whatever the page did.
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum());
    m_page->on_insertElementGroundStackLS_clicked();
    QCOMPARE(table().rowCount(), 40);
    QCOMPARE(scroll->value(), 0);

    // Removing stops at two rows and scrolls every time.
    while (table().rowCount() > 2)
        m_page->on_deleteElementGroundStackLS_clicked();
    QCOMPARE(models(), QStringList({ "TAMSIN", kFrame }));
    m_page->on_deleteElementGroundStackLS_clicked();
    QCOMPARE(table().rowCount(), 2);
    // The row left over the frame is the original one, still with its default angle of -2, so the
    // removals took rows from the top only.
    QCOMPARE(cell(0, Col::Splay).toDouble(), -2.0);
}

void TestGroundStackedEditing::addRefusedOnTopOfNothing()
{
    makePage();
    m_host->resize(600, 200);
    m_host->show();
    // Ten rows in a low host make sure that the table can scroll. The model is changed in row 0,
    // which has nothing above it, so no row is lost.
    for (int i = 0; i < 4; ++i)
        m_page->on_insertElementGroundStackLS_clicked();
    chooseModel(0, "420-SUBRA-OLD");
    const int rows = table().rowCount();
    QScrollBar* scroll = widget<QTableView>("systemElements_tableWidget")->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum());
    m_page->on_insertElementGroundStackLS_clicked();
    QCOMPARE(table().rowCount(), rows);
    // A refusal leaves the view where it was, unlike an add at the 40-row limit, which does scroll
    // to the top.
    QCOMPARE(scroll->value(), scroll->maximum());
}

void TestGroundStackedEditing::multiAssignSplay()
{
    makePage();
    m_page->on_insertElementGroundStackLS_clicked(); // six loudspeakers over the frame
    int dialogs = 0;
    QStringList offered;
    // The handler runs in place of the dialog's event loop and returns its result. It refers to
    // this function's local variables, so it must not be called after the test ends; cleanup()
    // takes it out.
    ZynDialogRunner::setHandlerForTesting([&](QDialog& dialog) {
        ++dialogs;
        auto* start = dialog.findChild<QComboBox*>("startCombo");
        for (int i = 0; i < start->count(); ++i)
            offered << start->itemText(i);
        start->setCurrentText("3");
        dialog.findChild<QComboBox*>("endCombo")->setCurrentText("5");
        dialog.findChild<QComboBox*>("angleCombo")->setCurrentIndex(3); // -3
        return int(QDialog::Accepted);
    });

    // The first loudspeaker over the frame has angles of its own.
    m_page->onMultiAssignSplay(table().index(5, Col::Splay));
    // Row 5 is the element directly over the frame: the page shows the message and returns without
    // opening the dialog.
    QCOMPARE(dialogs, 0);
    QCOMPARE(int(m_project->messages.messages.size()), 1);
    QCOMPARE(m_project->messages.messages.front().title, QString("Element with unique angles"));
    QCOMPARE(m_project->messages.messages.front().text,
        QString(
            "This element has a unique set of available angles in this Loudspeaker System, generally because "
            "it is connected to a rigging element like a Multi-purpose Grid or a Transition Frame. Please "
            "start "
            "at the next element."));

    // The run 2 to 6; 3 to 5 chosen.
    for (int row = 0; row < 5; ++row)
        setSplay(row, -0.5);
    // The click is on row 2, element 4, yet the whole run of 2 to 6 is offered; element 1 is left
    // out because its angles differ.
    m_page->onMultiAssignSplay(table().index(2, Col::Splay));
    QCOMPARE(dialogs, 1);
    QCOMPARE(offered, QStringList({ "2", "3", "4", "5", "6" }));
    QList<double> angles;
    for (int row = 0; row < 5; ++row)
        angles << cell(row, Col::Splay).toDouble();
    // Rows 0..4 hold elements 6..2.
    QCOMPARE(angles, QList<double>({ -0.5, -3.0, -3.0, -3.0, -0.5 }));
}

void TestGroundStackedEditing::multiAssignProcessorSkipsAccessory()
{
    QVERIFY(m_project->project()->AddSignalProcessor("ALDREN 816", "P1"));
    QVERIFY(m_project->project()->AddSignalProcessor("ALDREN 816", "P2"));
    makePage();
    QStringList offered;
    // Chooses elements 1 to 2, which are rows 4 and 3, and the second processor, since P1 is what
    // the rows hold already.
    ZynDialogRunner::setHandlerForTesting([&](QDialog& dialog) {
        auto* start = dialog.findChild<QComboBox*>("startCombo");
        for (int i = 0; i < start->count(); ++i)
            offered << start->itemText(i);
        start->setCurrentText("1");
        dialog.findChild<QComboBox*>("endCombo")->setCurrentText("2");
        dialog.findChild<QComboBox*>("processorCombo")->setCurrentText("P2");
        return int(QDialog::Accepted);
    });
    // The frame's hidden ID holds 1 too.
    QCOMPARE(cell(5, Col::Id).toString(), QString("1"));
    m_page->onMultiAssignProcessor(table().index(4, Col::Output));
    QCOMPARE(offered, QStringList({ "1", "2", "3", "4", "5" }));
    QCOMPARE(cell(4, Col::Processor).toString(), QString("P2"));
    QCOMPARE(cell(3, Col::Processor).toString(), QString("P2"));
    QCOMPARE(cell(2, Col::Processor).toString(), QString("P1"));
    // The frame shares the ID 1 with the first loudspeaker, so matching rows by ID alone would
    // have moved it to P2 as well.
    QCOMPARE(cell(5, Col::Processor).toString(), QString("P1"));
    // The output lists follow the new processor.
    QCOMPARE(
        cell(4, Col::Output, ZynSettingsModel::Options).toStringList().value(0), QString("Select Channel"));
    // More than the "Select Channel" entry has to be there, or the list was emptied and not
    // refilled for P2.
    QVERIFY(cell(4, Col::Output, ZynSettingsModel::Options).toStringList().size() > 1);
}

// The page is made of widgets, so the QApplication has to exist before any test runs. qExec()
// returns the number of failed tests, and the process exits with 0 only when there are none.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestGroundStackedEditing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groundstackedediting.moc"
