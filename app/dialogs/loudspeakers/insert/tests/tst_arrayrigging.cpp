// The flown and gradient insert pages' rigging status (fixed calculator
// results), rigging report (recording writers and file chooser) and the
// flown element table editing under made-up rigging data.
#include "InsertPageFixture.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynRiggingExportService.h"
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"
#include "dialogs/loudspeakers/tests/GroundStackedFixture.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynGradientComposition.h"
#include "ui_ZynFlownLSInsert.h"
#include "ui_ZynGradientLSInsert.h"

#include "tests/support/NearCompare.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Col = ZynLoudSpeakerModel::Column;

namespace {

// Grid "VRAK-Wendral" carries "L" and "W"; "L" carries "L", "W",
// "BRASK-WXT" and "STOP"; "W" carries "W"; "BRASK-WXT" carries itself;
// "STOP" carries nothing.
QString TableRigText()
{
    // Read the last two tables from opposite ends. The product list belongs to the upper element,
    // the angle list to the lower one with its upper neighbour: `TW` with "L" gives 0, 3 and 6 for
    // a "W" hanging below an "L", while a "W" below a "W" gets only 1 and 4. Several expectations
    // below rest on "W" having no 0 there.
    return QString::fromUtf8(R"(# Table fixture

## Registry

| Product name | Class |
|---|---|
| "VRAK-Wendral" | `TGrid` |
| "L" | `TL` |
| "W" | `TW` |
| "BRASK-WXT" | `TWxt` |
| "STOP" | `TStop` |

## Table family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `TGrid` | "VRAK-Wendral" | F | yes | — | — | 0 / 0 / 0 |
| `TL` | "L" | F | no | — | — | 0 / 0 / 0 |
| `TW` | "W" | F | no | — | — | 0 / 0 / 0 |
| `TWxt` | "BRASK-WXT" | F | no | — | — | 0 / 0 / 0 |
| `TStop` | "STOP" | F | no | — | — | 0 / 0 / 0 |

| Class | Kind | Products |
|---|---|---|
| `TGrid` | F | "L", "W" |
| `TL` | F | "L", "W", "BRASK-WXT", "STOP" |
| `TW` | F | "W" |
| `TWxt` | F | "BRASK-WXT" |

| Class | Kind | Neighbours | Angles |
|---|---|---|---|
| `TL` | F | "L" | 0, 0.5, 1 |
| `TL` | F | "VRAK-Wendral" | 0.5, 1, 2 |
| `TW` | F | "L" | 0, 3, 6 |
| `TW` | F | "W" | 1, 4 |
| `TWxt` | F | "L", "BRASK-WXT" | 0, 5 |
| `TStop` | F | "L" | 0 |
)");
}

// Fixed results; every call is logged.
struct FixedRigging
{
    // Copied whole into the page's summary, so a field a test leaves alone arrives with its
    // default value.
    ZynArraySummary summary;
    // Given for splay-only queries, which measure the array without its tilt and roll.
    double relative[3] = { 0.0, 0.0, 0.0 };
    // Given for queries about the array as it hangs.
    double turned[3] = { 0.0, 0.0, 0.0 };
    // Indexes the position texts: 0 is "N/A" and marks the configuration as unsupported, 1 to 4
    // are under, above, behind and in front of the rigging.
    int code = 1;
    double rear = 0.0;
    double front = 0.0;
    // The turned array's code and loads; a negative code gives the above.
    int turnedCode = -1;
    double turnedRear = 0.0;
    double turnedFront = 0.0;
    int pullBackState = -1; // -1 keeps the status
    // Null leaves the pull-back calls unlogged. Assigning a fresh FixedRigging also resets this
    // pointer, so it has to be set again afterwards.
    QStringList* log = nullptr;
};

// Stands in for the rigging calculation by handing back whatever the referenced FixedRigging holds
// at the time of the call. A test can therefore change the results between two status updates
// without building a new page.
class FixedCalculator : public ZynInsertRiggingCalculator
{
public:
    explicit FixedCalculator(FixedRigging& fixed)
        : m_fixed(fixed)
    { }
    void CalculateFlownInfo(const ZynSystemLoudSpeakerAnchor&, const std::vector<ZynLoudSpeakerElement>&, int,
        int, ZynArraySummary& summary) override
    {
        summary = m_fixed.summary;
    }
    void CalculateArrayElements(const QString&, int, double& x, double& y, double& z, int& status,
        double& rear, double& front, bool, bool splayOnly) override
    {
        // The centre of gravity depends on splayOnly alone; turnedCode has no influence on it.
        const double* cog = splayOnly ? m_fixed.relative : m_fixed.turned;
        x = cog[0];
        y = cog[1];
        z = cog[2];
        // The separate turned results apply only when the query covers the whole orientation and
        // the test has set a code of 0 or more. With the default of -1 both kinds of query return
        // the same code and loads.
        const bool turned = !splayOnly && m_fixed.turnedCode >= 0;
        status = turned ? m_fixed.turnedCode : m_fixed.code;
        rear = turned ? m_fixed.turnedRear : m_fixed.rear;
        front = turned ? m_fixed.turnedFront : m_fixed.front;
    }
    double CalculatePullBack(const ZynSystemLoudSpeakerArray&, QList<QVector2D>&, QList<QVector2D>&,
        ZynPullBackStatus& status, const double*, const double*, int) override
    {
        if (m_fixed.log)
            *m_fixed.log << QStringLiteral("pullback");
        // A negative state leaves the caller's status as it came in, so the safety state from the
        // summary can still reach the page.
        if (m_fixed.pullBackState >= 0)
            status.SetState(m_fixed.pullBackState);
        return 0.0;
    }

private:
    FixedRigging& m_fixed;
};

// Replaces the report and script writers and creates no files. Both calls go to the log shared
// with the file chooser and the calculator, which lets one list comparison check the order across
// all three.
struct RecordingService : ZynRiggingExportService
{
    QStringList* log = nullptr;
    PointList topFront;
    PointList topRear;
    int ExportRiggingReport(
        ZynProject*, const QString& fileName, ZynSystemLoudSpeakerArray&, int pass) override
    {
        *log << QStringLiteral("report %1 %2").arg(pass).arg(fileName);
        return 0;
    }
    void ExportRiggingScript(const PointList&, const PointList& front, const PointList& rear,
        const PointList&, const PointList&, const QString& baseName) override
    {
        // Only the geometry of the latest script call is kept; a second call overwrites it.
        topFront = front;
        topRear = rear;
        *log << QStringLiteral("script ") + baseName;
    }
};

} // namespace

// Drives real insert pages against fixed surroundings. init() installs a calculator factory, an
// export service and a file chooser handler that all point into this object, the tests set m_fixed
// and m_chosenFile, call the page's slots and then read its labels, its table or m_log. The
// replacements are process-wide, so cleanup() has to take them out after each test.
class TestArrayRigging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Status
    void unsupportedOrientation_data();
    void unsupportedOrientation();
    void statusAndPositionTexts();
    void currentsUnitsAndCentreOfGravity();
    void extentsInMetresShownInFeet();
    void totalSplayAndCounts();
    // Report
    void flownReportOrderAndGeometry();
    void noReportWithoutNameOrFile();
    void gradientReport();
    void silentPassWritesNothing();
    // Table
    void insertAndDeleteLimits();
    void appendedRow();
    void modelChangeRepairsRowsBelow();
    void modelAllowingNothingRemovesRowsBelow();
    void numberingAndWxtTrim();
    void multiAssign();
    void multiAssignSplayAccepted();
    void gradientComposition();

private:
    // Each call replaces m_host, so a page from an earlier call has lost its host and must not be
    // used any more. The tests never delete the page themselves.
    ZynFlownLSInsert* makeFlown(const QString& name = QStringLiteral("Flown"))
    {
        m_host = std::make_unique<FakeInsertHost>();
        m_host->Fill(m_project->project(), name);
        return new ZynFlownLSInsert(m_host.get());
    }
    // Writes the cell directly and does not check the angle against the allowed ones.
    // totalSplayAndCounts relies on this for 2.5 and 10.
    void setSplay(ZynFlownLSInsert* page, int row, double value)
    {
        ZynLoudSpeakerModel& model = page->GetElementModel();
        model.setData(model.index(row, Col::Splay), value, Qt::EditRole);
    }
    // Sets the cell and then calls the page's own handler for a model choice. The handler is what
    // repairs or removes the rows below; the cell has to hold the new name first.
    void setModel(ZynFlownLSInsert* page, int row, const QString& name)
    {
        ZynLoudSpeakerModel& model = page->GetElementModel();
        model.setData(model.index(row, Col::Model), name, Qt::EditRole);
        page->SetModels(model.index(row, Col::Model), name);
    }
    static QString Text(const ZynFlownLSInsert* page, int row, int column, int role = Qt::EditRole)
    {
        const ZynLoudSpeakerModel& model = page->GetElementModel();
        return model.index(row, column).data(role).toString();
    }

    // Declared before m_host so that, if cleanup() did not run, the host would still be destroyed
    // before the project it was filled from.
    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<FakeInsertHost> m_host;
    // The calculators hold a reference to this member, so it is reassigned in place between tests
    // and never replaced by another object.
    FixedRigging m_fixed;
    QStringList m_log;
    RecordingService m_service;
    int m_chooserCalls = 0;
    QString m_chosenFile;
    QTemporaryDir m_folder;
};

void TestArrayRigging::initTestCase()
{
    QVERIFY(PreparePanelServices());
    QVERIFY(m_folder.isValid());
}

void TestArrayRigging::init()
{
    // The registry is process-wide. It is reset to the table text before Initialize(), and looking
    // up "STOP", the last product, shows that the whole registry table was taken in.
    ZynRigConstraintsRegistry::ResetForTesting(TableRigText());
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("STOP"));
    // The expected texts in most tests are written in metres, so the unit must not depend on an
    // earlier test.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    m_project = std::make_unique<PanelProject>();
    // This wipes the log pointer along with the results, which is why m_fixed.log is set only
    // after it.
    m_fixed = FixedRigging();
    m_log.clear();
    m_fixed.log = &m_log;
    // The preview slot is ignored: whichever slot a page asks for, it gets a calculator over the
    // same m_fixed.
    ZynInsertRiggingCalculator::SetFactoryForTesting(
        [this](ZynProject::PreviewSlot) { return std::make_unique<FixedCalculator>(m_fixed); });
    // As with m_fixed, the assignment clears the log pointer and the recorded points, so the
    // pointer is set again before the service is installed.
    m_service = RecordingService();
    m_service.log = &m_log;
    ZynRiggingExportService::SetInstanceForTesting(&m_service);
    m_chooserCalls = 0;
    m_chosenFile = m_folder.filePath("r.xlsx");
    // Reads m_chosenFile at the time of the call, so a test may change it after the page exists.
    // An empty string acts as a cancelled chooser.
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request& request) {
        ++m_chooserCalls;
        m_log << QStringLiteral("chooser ") + request.caption + QStringLiteral(" | ") + request.filter;
        return m_chosenFile;
    });
}

void TestArrayRigging::cleanup()
{
    // The host goes first because it was filled from the project.
    m_host.reset();
    m_project.reset();
    // The factory and the chooser handler capture this object, so they are removed before it can
    // go away.
    ZynInsertRiggingCalculator::SetFactoryForTesting({});
    ZynRiggingExportService::SetInstanceForTesting(nullptr);
    ZynFileChooser::SetHandlerForTesting({});
    // The handlers set by the multi-assign tests capture local variables by reference; leaving one
    // installed would let a later dialog write to a finished stack frame.
    ZynDialogRunner::setHandlerForTesting({});
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

// Status ------------------------------------------------------------------------------

void TestArrayRigging::unsupportedOrientation_data()
{
    // Any roll at all and a tilt of 90 degrees either way are refused, while 89.99 still passes,
    // so the tilt limit itself is excluded.
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<bool>("supported");
    QTest::newRow("roll 0.5") << 0.5 << 0.0 << false;
    QTest::newRow("tilt 90") << 0.0 << 90.0 << false;
    QTest::newRow("tilt -90") << 0.0 << -90.0 << false;
    QTest::newRow("tilt 89.99") << 0.0 << 89.99 << true;
}

void TestArrayRigging::unsupportedOrientation()
{
    QFETCH(double, roll);
    QFETCH(double, tilt);
    QFETCH(bool, supported);
    // State 1 is the green "within capacities" result. The unsupported rows must show red in spite
    // of it.
    m_fixed.summary.safetyStatus.SetState(1);
    // The page shows the position and loads of the array as it hangs, its
    // tilt included, not those of the unturned one.
    m_fixed.code = 3;
    // The unturned values differ from the turned ones throughout: code 3 would read "Behind
    // Rigging" and the loads 250 and -10, so a mix-up of the two queries shows in the labels.
    m_fixed.rear = 250.0;
    m_fixed.front = -10.0;
    m_fixed.turnedCode = 1;
    m_fixed.turnedRear = 100.0;
    m_fixed.turnedFront = 50.0;
    ZynFlownLSInsert* page = makeFlown();
    page->form()->rollAngle->setValue(roll);
    page->form()->tiltAngle->setValue(tilt);
    page->UpdateRiggingStatus();
    Ui_ZynFlownLSInsert* ui = page->form();
    if (supported) {
        QCOMPARE(ui->rearRiggingLoadLabel->text(), QString("100.00 kg"));
        QCOMPARE(ui->frontRiggingLoadLabel->text(), QString("50.00 kg"));
        QCOMPARE(ui->COGLabel->text(), QString("Under Rigging"));
        QCOMPARE(ui->label_2->styleSheet(), QString("color:#00CA88;"));
    } else {
        QCOMPARE(ui->rearRiggingLoadLabel->text(), QString("N/A"));
        QCOMPARE(ui->frontRiggingLoadLabel->text(), QString("N/A"));
        QCOMPARE(ui->COGLabel->text(), QString("N/A"));
        // The orientation outranks the calculator here: code and state both describe a valid
        // array, yet the loads, the position and the status text all fall back.
        QCOMPARE(ui->label_2->text(), QString("Load Status:Loudspeaker Configuration not Supported"));
        QCOMPARE(ui->label_2->styleSheet(), QString("color:#F65B5B;"));
    }
}

void TestArrayRigging::statusAndPositionTexts()
{
    ZynFlownLSInsert* page = makeFlown();
    Ui_ZynFlownLSInsert* ui = page->form();
    // Indexed by the safety state, 0 to 3.
    const std::pair<QString, QString> statuses[] = {
        { "Load Status:Factor of Safety Not Available", "color:#FFED3C;" },
        { "Load Status:Loudspeaker Configuration is Within the Rated Load Capacities", "color:#00CA88;" },
        { "Load Status:Loudspeaker Configuration COG is outside of Grid Pickup Points", "color:#F65B5B;" },
        { "Load Status:Loudspeaker Configuration Exceeds the Rated Load Capacities", "color:#F65B5B;" },
    };
    // Code 0 would replace the load status with "not Supported", so a valid position is fixed
    // while the states are walked through.
    m_fixed.code = 1;
    for (int state = 0; state < 4; ++state) {
        m_fixed.summary.safetyStatus.SetState(state);
        page->UpdateRiggingStatus();
        QCOMPARE(ui->label_2->text(), statuses[state].first);
        QCOMPARE(ui->label_2->styleSheet(), statuses[state].second);
    }
    const QString positions[]
        = { "N/A", "Under Rigging", "Above Rigging", "Behind Rigging", "In Front \nof Rigging" };
    // The safety state is still 3 from the loop above. Code 0 hides it behind the "not Supported"
    // text, and codes 1 to 4 show it again.
    for (int code = 0; code < 5; ++code) {
        m_fixed.code = code;
        page->UpdateRiggingStatus();
        QCOMPARE(ui->COGLabel->text(), positions[code]);
        if (code == 0)
            QCOMPARE(ui->label_2->text(), QString("Load Status:Loudspeaker Configuration not Supported"));
        else
            QCOMPARE(ui->label_2->text(), statuses[3].first);
    }

    // The silent pass's pull-back result is the status shown.
    m_fixed.code = 1;
    // The summary says 1 and the pull-back says 3. The text for 3 shows that the later result
    // wins.
    m_fixed.summary.safetyStatus.SetState(1);
    m_fixed.pullBackState = 3;
    page->UpdateRiggingStatus();
    QCOMPARE(ui->label_2->text(), statuses[3].first);
}

void TestArrayRigging::currentsUnitsAndCentreOfGravity()
{
    // Setting 2 selects the 230 V figure, which is why only current230 is filled in.
    m_project->project()->GetSettings()->voltageConsumed = 2;
    // The second total adds 30 percent: 37.6 * 1.3 = 48.88.
    m_fixed.summary.current230 = 37.6;
    m_fixed.relative[0] = 0.1;
    m_fixed.relative[1] = -0.25;
    m_fixed.relative[2] = -1.2;
    ZynFlownLSInsert* page = makeFlown();
    Ui_ZynFlownLSInsert* ui = page->form();
    page->UpdateRiggingStatus();
    QCOMPARE(ui->ecTotals->text(), QString("37.60"));
    QCOMPARE(ui->ecTotals_30_percent->text(), QString("48.88"));
    QCOMPARE(ui->ecSelectedVolts->text(), QString("Current @ 230 V"));
    // The relative position comes from the splay-only query. The label breaks the line before the
    // third coordinate.
    QCOMPARE(ui->relCOGPosLabel->text(), QString("(0.10,-0.25,\n-1.20) m"));
    QCOMPARE(ui->RefPosLabel->text(), QString("Reference Point Position (m)"));

    // Feet: the centre of gravity in feet, beside the reference position.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    // The calculator's position is in metres and the reference field is in feet: 0.3048 m is 1 ft,
    // and 10 ft + 1 ft gives the 11.00 that the absolute position starts with.
    m_fixed.turned[0] = 0.3048;
    ui->xRefPos->setValue(10.0);
    page->UpdateRiggingStatus();
    QCOMPARE(ui->RefPosLabel->text(), QString("Reference Point Position (ft)"));
    QVERIFY(ui->relCOGPosLabel->text().endsWith(") ft"));
    QVERIFY(ui->absCOGPosLabel->text().startsWith("(11.00,"));
    QVERIFY(ui->arraySpanLabel->text().endsWith(" ft"));
}

// The calculator gives the extents in the display unit; the status keeps
// metres (the report's results too) and the labels show the display unit.
void TestArrayRigging::extentsInMetresShownInFeet()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    // Taken as feet: 10 * 0.3048 = 3.048 m, 2 gives 0.6096, 1 gives 0.3048 and -5 gives -1.524.
    // The sign of the lowest point is kept.
    m_fixed.summary.points.span = 10.0;
    m_fixed.summary.points.width = 2.0;
    m_fixed.summary.points.depth = 1.0;
    m_fixed.summary.points.lowestZ = -5.0;
    ZynFlownLSInsert* page = makeFlown();
    page->UpdateRiggingStatus();
    const ZynInsertRiggingStatus& status = page->RiggingStatus();
    TARVEK_COMPARE_NEAR(status.span, 3.048, 1e-9);
    TARVEK_COMPARE_NEAR(status.width, 0.6096, 1e-9);
    TARVEK_COMPARE_NEAR(status.depth, 0.3048, 1e-9);
    TARVEK_COMPARE_NEAR(status.distanceToBase, -1.524, 1e-9);
    TARVEK_COMPARE_NEAR(status.Results().arraySpan, 3.048, 1e-9);
    // The label converts the stored 3.048 m back, so the round trip must end at the 10 ft that
    // came in.
    QCOMPARE(page->form()->arraySpanLabel->text(), QString("10.00 ft"));
}

void TestArrayRigging::totalSplayAndCounts()
{
    ZynFlownLSInsert* page = makeFlown();
    ZynLoudSpeakerModel& model = page->GetElementModel();
    // Eleven rows are the grid and ten loudspeakers; the count shown leaves the grid out.
    while (model.rowCount() > 11)
        page->on_deleteElementFlownLS_clicked();
    page->UpdateRiggingStatus();
    QCOMPARE(page->form()->ecCountTotal->text(), QString("10"));
    QCOMPARE(page->form()->ecCountTotal_30Percent->text(), QString("10"));

    while (model.rowCount() > 4)
        page->on_deleteElementFlownLS_clicked();
    // The grid's cell is set to 0 so that the sum rests on known numbers only: 0 + 1 + 2.5 + 10 =
    // 13.5.
    model.setData(model.index(0, Col::Splay), 0.0, Qt::EditRole);
    setSplay(page, 1, 1.0);
    setSplay(page, 2, 2.5);
    setSplay(page, 3, 10.0);
    page->UpdateRiggingStatus();
    QCOMPARE(page->form()->bottomBoxAngle->text(), QString("13.5"));

    // This local host is declared before the page, so the page is destroyed first.
    FakeInsertHost host;
    host.Fill(m_project->project(), "Sub");
    ZynGradientLSInsert gradient(&host);
    gradient.setModels(gradient.ModelCombo()->currentIndex());
    // The count follows the chosen quantity of 12, and the 30 percent column repeats it, since
    // that margin concerns currents and not the number of elements.
    gradient.form()->quantityComboBox->setCurrentText("Quantity 12");
    gradient.UpdateRiggingStatus();
    QCOMPARE(gradient.form()->ecCountTotal->text(), QString("12"));
    QCOMPARE(gradient.form()->ecCountTotal_30Percent->text(), QString("12"));
}

// Report ------------------------------------------------------------------------------

void TestArrayRigging::flownReportOrderAndGeometry()
{
    // The script must receive both points moved by -100 in x with y unchanged: 200 becomes 100 and
    // -100 becomes -200.
    m_fixed.summary.points.topFront = { QVector2D(200, 1000) };
    m_fixed.summary.points.topRear = { QVector2D(-100, 1000) };
    ZynFlownLSInsert* page = makeFlown();
    page->UpdateRiggingStatus();
    // The status update has already logged its own "pullback", which would otherwise stand at the
    // head of the list compared below.
    m_log.clear();
    page->onRiggingReport();
    const QString file = m_folder.filePath("r.xlsx");
    // The flown page writes pass 1, then the script, runs the pull-back and only then writes pass
    // 0. The script gets the chosen path without its extension.
    QCOMPARE(m_log,
        (QStringList { "chooser Export Options | Excel files (*.xlsx)", "report 1 " + file,
            "script " + m_folder.path() + "/r", "pullback", "report 0 " + file }));
    QCOMPARE(m_service.topFront, (ZynRiggingExportService::PointList { QVector2D(100, 1000) }));
    QCOMPARE(m_service.topRear, (ZynRiggingExportService::PointList { QVector2D(-200, 1000) }));
}

void TestArrayRigging::noReportWithoutNameOrFile()
{
    // An empty system name ends the report before the chooser is opened.
    ZynFlownLSInsert* page = makeFlown(QString());
    page->onRiggingReport();
    QCOMPARE(m_chooserCalls, 0);
    QVERIFY(m_log.isEmpty());

    // The same page goes on with a name, so this time the chooser opens; the empty path then stops
    // everything after it.
    m_host->name->setText("Flown");
    m_chosenFile.clear();
    page->onRiggingReport();
    QCOMPARE(m_chooserCalls, 1);
    QCOMPARE(m_log.size(), 1); // the chooser only

    m_log.clear();
    FakeInsertHost host;
    // The gradient page refuses this name before the chooser; had it gone further, the log would
    // hold the chooser's line.
    host.Fill(m_project->project(), "Gradient Flown Subwoofer Array");
    ZynGradientLSInsert gradient(&host);
    gradient.onRiggingReport();
    QVERIFY(m_log.isEmpty());
}

// Pass 1, pass 0, then the script, for a new and for an existing file.
void TestArrayRigging::gradientReport()
{
    FakeInsertHost host;
    host.Fill(m_project->project(), "Sub");
    ZynGradientLSInsert gradient(&host);
    const QString file = m_folder.filePath("g.xlsx");
    m_chosenFile = file;
    // Unlike the flown page, the script comes after both passes and no pull-back is run.
    const QStringList expected { "chooser Export Options | Excel files (*.xlsx)", "report 1 " + file,
        "report 0 " + file, "script " + m_folder.path() + "/g" };
    QVERIFY(!QFile::exists(file));
    gradient.onRiggingReport();
    QCOMPARE(m_log, expected);

    // The recording service writes nothing, so the existing file has to be created by hand for the
    // second round.
    QFile existing(file);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    m_log.clear();
    gradient.onRiggingReport();
    QCOMPARE(m_log, expected);
}

void TestArrayRigging::silentPassWritesNothing()
{
    ZynFlownLSInsert* page = makeFlown();
    m_fixed.summary.safetyStatus.SetState(1);
    m_fixed.pullBackState = 2;
    page->UpdateRiggingStatus();
    QCOMPARE(m_chooserCalls, 0);
    // A status update runs the pull-back exactly once and reaches neither the chooser nor the
    // writers, yet its state stays readable from the page.
    QCOMPARE(m_log, QStringList { "pullback" });
    QCOMPARE(page->PullBackStatus().GetState(), 2);
}

// Table -------------------------------------------------------------------------------

void TestArrayRigging::insertAndDeleteLimits()
{
    ZynFlownLSInsert* page = makeFlown();
    ZynLoudSpeakerModel& model = page->GetElementModel();
    QCOMPARE(model.rowCount(), 13);
    // From 13 rows, 40 insertions would give 53; the table stops at 40 and ignores the rest.
    for (int k = 0; k < 40; ++k)
        page->on_insertElementFlownLS_clicked();
    QCOMPARE(model.rowCount(), 40);
    // Deleting stops at two rows, the grid and one loudspeaker. The loops elsewhere that delete
    // down to a given count stay above this floor and therefore end.
    for (int k = 0; k < 50; ++k)
        page->on_deleteElementFlownLS_clicked();
    QCOMPARE(model.rowCount(), 2);
}

void TestArrayRigging::appendedRow()
{
    QVERIFY(AddTestProcessor(m_project->project(), "P1", 4));
    ZynFlownLSInsert* page = makeFlown();
    ZynLoudSpeakerModel& model = page->GetElementModel();
    // Output, centre line and splay of the last row are moved off their defaults to tell what a
    // new row copies: the processor and output are taken over, the centre line starts as true
    // again.
    model.setData(model.index(12, Col::Output), QStringLiteral("ch3"), Qt::EditRole);
    model.setData(model.index(12, Col::CenterLine), false, Qt::EditRole);
    // With 1.0 above it, the new row must still get 0, because 0 is preferred where the pair
    // allows it.
    setSplay(page, 12, 1.0);

    // "L" below "L" allows 0.
    page->on_insertElementFlownLS_clicked();
    QCOMPARE(model.rowCount(), 14);
    QCOMPARE(Text(page, 13, Col::Model), QString("L"));
    QCOMPARE(model.index(13, Col::Splay).data(Qt::EditRole).toDouble(), 0.0);
    QCOMPARE(Text(page, 13, Col::Processor), QString("P1"));
    QCOMPARE(Text(page, 13, Col::Output), QString("ch3"));
    QVERIFY(model.index(13, Col::CenterLine).data(Qt::EditRole).toBool());
    QCOMPARE(Text(page, 13, Col::Id), QString("13"));
    // Four outputs and the "Select Channel" entry.
    QCOMPARE(model.index(13, Col::Output).data(ZynSettingsModel::Options).toStringList().size(), 5);

    // "W" below "W" allows 1 and 4 only: the splay above is repeated.
    setModel(page, 13, "W");
    // 4 is chosen rather than 1, the first allowed angle, so that a repeated angle can be told
    // from a default one.
    setSplay(page, 13, 4.0);
    page->on_insertElementFlownLS_clicked();
    QCOMPARE(Text(page, 14, Col::Model), QString("W"));
    QCOMPARE(model.index(14, Col::Splay).data(Qt::EditRole).toDouble(), 4.0);
}

void TestArrayRigging::modelChangeRepairsRowsBelow()
{
    ZynFlownLSInsert* page = makeFlown();
    ZynLoudSpeakerModel& model = page->GetElementModel();
    setSplay(page, 3, 1.0);
    setSplay(page, 4, 0.5);
    // "W" carries only "W", so the change has to run through the ten rows below instead of
    // stopping at the next one.
    setModel(page, 2, "W");
    QCOMPARE(model.rowCount(), 13);
    QCOMPARE(Text(page, 2, Col::Model), QString("W"));
    for (int row = 3; row < 13; ++row) {
        QCOMPARE(Text(page, row, Col::Model), QString("W"));
        QCOMPARE(
            model.index(row, Col::Model).data(ZynSettingsModel::Options).toStringList(), QStringList { "W" });
        // The angles on offer follow the new neighbour above as well: "W" under "W" leaves 1 and
        // 4.
        QCOMPARE(model.index(row, Col::Splay).data(ZynSettingsModel::Options).toList(),
            (QVariantList { 1.0, 4.0 }));
    }
    // Row 2 keeps 0 (allowed below "L"); row 3 keeps 1; 0.5 and 0 move to 1.
    QCOMPARE(model.index(2, Col::Splay).data(Qt::EditRole).toDouble(), 0.0);
    QCOMPARE(model.index(3, Col::Splay).data(Qt::EditRole).toDouble(), 1.0);
    QCOMPARE(model.index(4, Col::Splay).data(Qt::EditRole).toDouble(), 1.0);
    QCOMPARE(model.index(5, Col::Splay).data(Qt::EditRole).toDouble(), 1.0);
}

void TestArrayRigging::modelAllowingNothingRemovesRowsBelow()
{
    ZynFlownLSInsert* page = makeFlown();
    // Rows 0 to 3 remain, which makes four. "STOP" carries nothing, so the insertion further down
    // has no model to offer and changes nothing.
    setModel(page, 3, "STOP");
    QCOMPARE(page->GetElementModel().rowCount(), 4);
    QCOMPARE(Text(page, 3, Col::Model), QString("STOP"));
    page->on_insertElementFlownLS_clicked();
    QCOMPARE(page->GetElementModel().rowCount(), 4);
}

void TestArrayRigging::numberingAndWxtTrim()
{
    ZynFlownLSInsert* page = makeFlown();
    ZynLoudSpeakerModel& model = page->GetElementModel();
    while (model.rowCount() > 3)
        page->on_deleteElementFlownLS_clicked();
    page->UpdateRowLocks();
    // The grid and the first loudspeaker both carry "1"; only the grid's number is hidden. Looking
    // a row up by its number alone can therefore hit the grid.
    QCOMPARE(Text(page, 0, Col::Id), QString("1"));
    QCOMPARE(Text(page, 1, Col::Id), QString("1"));
    QCOMPARE(Text(page, 2, Col::Id), QString("2"));
    QVERIFY(model.TestFlag(model.index(0, Col::Id), ZynSettingsModel::Flag::Hidden));
    QVERIFY(!model.TestFlag(model.index(1, Col::Id), ZynSettingsModel::Flag::Hidden));

    ZynFlownLSInsert* wxt = makeFlown();
    // "BRASK-WXT" carries only itself, so rows 11 and 12 would follow row 10 and make three. Two
    // are the limit: the last row is dropped, leaving 12, and a further insertion is refused.
    setModel(wxt, 10, "BRASK-WXT");
    QCOMPARE(wxt->CountWxtElements(), 2);
    QCOMPARE(wxt->GetElementModel().rowCount(), 12);
    wxt->on_insertElementFlownLS_clicked();
    QCOMPARE(wxt->GetElementModel().rowCount(), 12);
}

void TestArrayRigging::multiAssign()
{
    QVERIFY(AddTestProcessor(m_project->project(), "P1", 4));
    ZynFlownLSInsert* page = makeFlown();
    ZynLoudSpeakerModel& model = page->GetElementModel();
    int dialogs = 0;
    QStringList offered;
    // Counts the dialogs and notes the start choices of the latest one. Rejecting leaves the table
    // as it was.
    ZynDialogRunner::setHandlerForTesting([&](QDialog& dialog) {
        ++dialogs;
        offered.clear();
        if (auto* start = dialog.findChild<QComboBox*>("startCombo")) {
            for (int i = 0; i < start->count(); ++i)
                offered << start->itemText(i);
        }
        return int(QDialog::Rejected);
    });

    // Row 1 hangs from the grid: its angles differ from both neighbours.
    setModel(page, 1, "L");
    // 2 is offered below the grid but not below another "L", so it cannot be applied to a run. The
    // page answers with a message instead of a dialog.
    setSplay(page, 1, 2.0);
    page->onMultiAssignSplay(model.index(1, Col::Splay));
    QCOMPARE(dialogs, 0);
    QCOMPARE(int(m_project->messages.messages.size()), 1);
    QCOMPARE(m_project->messages.messages.front().title, QString("Element with unique angles"));
    QVERIFY(m_project->messages.messages.front().text.startsWith(
        "This element has a unique set of available angles in this Loudspeaker System"));
    QCOMPARE(model.index(1, Col::Splay).data(Qt::EditRole).toDouble(), 2.0);

    // The processor dialog offers the loudspeakers, never the grid.
    page->onMultiAssignProcessor(model.index(3, Col::Output));
    QCOMPARE(dialogs, 1);
    QCOMPARE(offered.first(), QString("1"));
    // Thirteen rows less the grid.
    QCOMPARE(offered.size(), 12);

    // Accepted runs land on the loudspeaker rows, not on the grid row that
    // holds the same number.
    ZynDialogRunner::setHandlerForTesting([](QDialog& dialog) {
        if (auto* processor = dialog.findChild<QComboBox*>("processorCombo"))
            processor->setCurrentText("P1");
        if (auto* end = dialog.findChild<QComboBox*>("endCombo"))
            end->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    // The grid's cell is emptied first, so a value written to row 0 by its equal number would
    // show.
    model.setData(model.index(0, Col::Processor), QString(), Qt::EditRole);
    page->onMultiAssignProcessor(model.index(1, Col::Output));
    QCOMPARE(Text(page, 0, Col::Processor), QString());
    QCOMPARE(Text(page, 1, Col::Processor), QString("P1"));
}

// Accepted: the angle lands on the chosen run of elements, each found from
// the previous one's row on; the grid and the rows outside keep theirs.
void TestArrayRigging::multiAssignSplayAccepted()
{
    ZynFlownLSInsert* page = makeFlown();
    ZynLoudSpeakerModel& model = page->GetElementModel();
    // Gives all loudspeakers the same model, so that rows 2 and below share the angles 0, 0.5 and
    // 1.
    for (int row = 1; row < model.rowCount(); ++row)
        setModel(page, row, "L");
    // Row 1 is left out because it hangs from the grid and has its own angles. The others get 0.5,
    // which differs from the angle assigned later.
    for (int row = 2; row < model.rowCount(); ++row)
        setSplay(page, row, 0.5);
    // Read before the dialog runs, as these two cells must come through unchanged.
    const double grid = model.index(0, Col::Splay).data(Qt::EditRole).toDouble();
    const double first = model.index(1, Col::Splay).data(Qt::EditRole).toDouble();
    QStringList starts;
    ZynDialogRunner::setHandlerForTesting([&starts](QDialog& dialog) {
        auto* angle = dialog.findChild<QComboBox*>("angleCombo");
        auto* start = dialog.findChild<QComboBox*>("startCombo");
        auto* end = dialog.findChild<QComboBox*>("endCombo");
        // A dialog lacking one of the three boxes is rejected, and the checks on starts would then
        // fail.
        if (!angle || !start || !end)
            return int(QDialog::Rejected);
        for (int i = 0; i < start->count(); ++i)
            starts << start->itemText(i);
        // The angle is found by its stored value and not by its text, so number formatting does
        // not matter.
        angle->setCurrentIndex(angle->findData(1.0));
        // The run begins at the clicked row 3, and the third end choice closes it at row 5.
        end->setCurrentIndex(2);
        return int(QDialog::Accepted);
    });
    page->onMultiAssignSplay(model.index(3, Col::Splay));
    QCOMPARE(starts.first(), QString("2"));
    // The grid and row 1, with its unique angles, are not offered: 13 - 2 = 11, beginning with
    // "2".
    QCOMPARE(starts.size(), model.rowCount() - 2);
    QCOMPARE(model.index(0, Col::Splay).data(Qt::EditRole).toDouble(), grid);
    QCOMPARE(model.index(1, Col::Splay).data(Qt::EditRole).toDouble(), first);
    for (int row = 2; row < model.rowCount(); ++row) {
        const double expected = row >= 3 && row <= 5 ? 1.0 : 0.5;
        // Exact comparison is sound because 0.5 and 1.0 have exact binary forms. The row number is
        // passed along to tell which pass of the loop failed.
        QVERIFY2(model.index(row, Col::Splay).data(Qt::EditRole).toDouble() == expected,
            qPrintable(QString::number(row)));
    }
}

void TestArrayRigging::gradientComposition()
{
    const ZynGradientComposition six = ComposeGradientArray("530-SUBRA", 6);
    QCOMPARE(six.accessory, QString("VRAK-530"));
    // With six elements the second and the fifth face backwards, while with five it is every
    // second one.
    QCOMPARE(six.frontFacing, (QList<bool> { true, false, true, true, false, true }));
    // One entry more than there are elements.
    QCOMPARE(six.Models().size(), 7);
    const ZynGradientComposition five = ComposeGradientArray("310-SUBRA", 5);
    QCOMPARE(five.accessory, QString("HARL-PELTO (TOVA-310-310 forward)"));
    QCOMPARE(five.frontFacing, (QList<bool> { true, false, true, false, true }));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestArrayRigging)
#include "tst_arrayrigging.moc"
