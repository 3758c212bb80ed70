// The flown, ground-stacked and gradient object-settings panels without a
// display: binding to a system, rename, the express-settings refresh, the
// Tab wrap and central-widget hover, the rigging status with a calculator of
// fixed results and the flown rigging report through a recording service.
#include "dialogs/loudspeakers/common/ZynRiggingExportService.h"
#include "dialogs/loudspeakers/insert/ZynInsertRigging.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "io/exchange/reports/ZynWorkbook.h"
#include "main/ZynFileChooser.h"
#include "main/ZynNotesWidget.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynProjectSettings.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "ui_ZynFlownLSObjectSettings.h"
#include "ui_ZynGradientLSObjectSettings.h"
#include "ui_ZynGroundStackedLSObjectSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "common/ZynUnitManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using Col = ZynLoudSpeakerModel::Column;

namespace {

// What the calculator returns, and what it was given.
struct FixedRigging
{
    // Copied whole into the caller's summary; a test that needs a figure, such as the total
    // weight, sets it here before the calculation runs.
    ZynArraySummary summary;
    // The status for the centre of gravity. The panels show 1 as "Under Rigging", as
    // flownLoadStatus expects.
    int code = 1;
    // Both loads are passed on as they are; with the weight unit set in init, 100.0 is shown as
    // "100.00 kg".
    double rear = 100.0;
    double front = 50.0;
    // The turned array's code and loads; a negative code gives the above.
    int turnedCode = -1;
    // Used when turnedCode is 0 or more and the call asks for more than the splay.
    double turnedRear = 0.0;
    double turnedFront = 0.0;
    // Goes into the pull-back status and into the summary's safety status alike. In
    // flownLoadStatus 1 reads as within the rated loads, 3 as exceeding them and 7 as not
    // available.
    int pullBackState = 1;
    // One text per calculation in the order of the calls, such as "flown 2 0 2" or "elements Fly 0
    // 0". Tests clear it before the step they examine.
    QStringList calls;
    // The models of the latest summary calculation; earlier ones are overwritten.
    QStringList elementNames;
    // Borrowed and optional. flownReport points it at the service's log so that pull-back passes
    // and exports appear in one sequence; null keeps the pull-back silent.
    QStringList* log = nullptr;
};

// Stands in for the rigging calculation with results chosen by the test. Calculators are made anew
// on request, so all state sits in the FixedRigging they refer to, which outlives them and can be
// read afterwards.
class FixedCalculator : public ZynInsertRiggingCalculator
{
public:
    explicit FixedCalculator(FixedRigging& fixed)
        : m_fixed(fixed)
    { }
    void CalculateFlownInfo(const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int pickUp, int safety,
        ZynArraySummary& summary) override
    {
        // For two elements, pick-up 0 and safety 2 the text is "flown 2 0 2".
        Record(QStringLiteral("flown %1 %2 %3").arg(elements.size()).arg(pickUp).arg(safety), anchor,
            elements, summary);
    }
    void CalculateGroundStackInfo(const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, int, int, ZynArraySummary& summary) override
    {
        // Pick-up and safety are left out of the text for ground stacks, so "ground 2" gives the
        // number of elements alone.
        Record(QStringLiteral("ground %1").arg(elements.size()), anchor, elements, summary);
    }
    void CalculateArrayElements(const QString& name, int kind, double& x, double& y, double& z, int& status,
        double& rear, double& front, bool currentObject, bool splayOnly) override
    {
        // The flag is written as 0 or 1, so "elements Fly 0 0" means kind 0 and not the current
        // object.
        m_fixed.calls << QStringLiteral("elements %1 %2 %3").arg(name).arg(kind).arg(currentObject);
        // A fixed offset of (0.5, 0, -1); the labels for the relative centre of gravity are
        // compared with these numbers.
        x = 0.5;
        y = 0.0;
        z = -1.0;
        // With turnedCode -1 this is false and the caller gets 1, 100 and 50. With turnedCode 3, a
        // splay-only call still gets those, while a full one gets 3 and the turned loads. A panel
        // that asks for the wrong one of the two thus shows it in its labels.
        const bool turned = !splayOnly && m_fixed.turnedCode >= 0;
        status = turned ? m_fixed.turnedCode : m_fixed.code;
        rear = turned ? m_fixed.turnedRear : m_fixed.rear;
        front = turned ? m_fixed.turnedFront : m_fixed.front;
    }
    double CalculatePullBack(const ZynSystemLoudSpeakerArray&, QList<QVector2D>&, QList<QVector2D>&,
        ZynPullBackStatus& status, const double*, const double*, int) override
    {
        // Logged when a log is set, so that flownReport can see where the pass falls between the
        // exports.
        if (m_fixed.log)
            *m_fixed.log << QStringLiteral("pull-back");
        // The two point lists are left as they came in; the state is the result the panels show.
        status.SetState(m_fixed.pullBackState);
        return 0.0;
    }

private:
    void Record(const QString& call, const ZynSystemLoudSpeakerAnchor& anchor,
        const std::vector<ZynLoudSpeakerElement>& elements, ZynArraySummary& summary)
    {
        m_fixed.calls << call;
        // Cleared first, so that the list describes one calculation and does not grow over
        // several.
        m_fixed.elementNames.clear();
        for (const ZynLoudSpeakerElement& element : elements)
            m_fixed.elementNames << element.GetModel();
        // The copy has to come before the two assignments below, which would otherwise be
        // overwritten by the fixed summary.
        summary = m_fixed.summary;
        // The calculator takes the anchor in metres and reports in the display unit.
        summary.points.lowestZ = anchor.GetZ()
            * ZynUnitManager::GetUnitFactor(
                ZYN_METERS, ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
        // The same state as in CalculatePullBack, so the two sources cannot disagree in a test.
        summary.safetyStatus.SetState(m_fixed.pullBackState);
    }

    // A reference to the test object's member: a value changed by a test holds for calculators
    // that already exist.
    FixedRigging& m_fixed;
};

// Takes the place of the export service and writes no files. What it records is the order of the
// calls together with the few arguments the tests compare.
struct RecordingService : ZynRiggingExportService
{
    QStringList log;
    int ExportRiggingReport(ZynProject*, const QString&, ZynSystemLoudSpeakerArray&, int pass) override
    {
        // The pass number is kept because one export makes two reports that differ in it.
        log << QStringLiteral("report %1").arg(pass);
        return 0;
    }
    void ExportRiggingScript(const PointList&, const PointList&, const PointList&, const PointList&,
        const PointList&, const QString& baseName) override
    {
        // The point lists are ignored; the base name shows how the path was derived from the
        // chosen file.
        log << QStringLiteral("script ") + baseName;
    }
};

} // namespace

class TestArrayPanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bindGroundStackedInFeet();
    void referencePointOnBinding();
    void unknownNameKeepsTheBinding();
    void flownSafetyCombosByMode_data();
    void flownSafetyCombosByMode();
    void renameGuards();
    void layerListOnPressAndSafetyChoice();
    void expressRefreshRows();
    void expressRefreshIgnoresOthers();
    void tabWrapAndCentralHover();

    void flownLoadStatus_data();
    void flownLoadStatus();
    void turnedLoads_data();
    void turnedLoads();
    void flownCountsAndDistanceToBase();
    void gradientElements_data();
    void gradientElements();
    void pullBackVisibility_data();
    void pullBackVisibility();
    void statusWithoutProject();
    void flownReport();

private:
    // Usable as long as m_project is set; statusWithoutProject destroys the project on purpose and
    // must not call this afterwards.
    ZynProject* project() const { return m_project->project(); }
    // A system of the kind in the current layer, its record on that layer.
    ZynSystemObject* addSystem(int kind, const QString& name, const QStringList& models = {})
    {
        ZynSystemObject* system = m_project->AddSystem(kind, name, models);
        // The panels choose the entry of the layer list by the layer in the record, so a record
        // without one would not show the current layer.
        system->GetLoudSpeakerArray()->SetLayerId(project()->GetLayerManager()->GetCurrentLayer()->GetGUID());
        return system;
    }
    void setRows(ZynLoudSpeakerModel& model, const QStringList& models)
    {
        // The rows have to exist before setData, since the index of a missing row is invalid and
        // the value would be dropped. Only the model column is filled.
        model.setRowCount(models.size());
        for (int row = 0; row < models.size(); ++row)
            model.setData(model.index(row, Col::Model), models[row], Qt::EditRole);
    }
    void useFixedCalculator()
    {
        // The factory builds a new calculator for each request, all of them on m_fixed. It
        // captures this object, so cleanup has to remove it.
        ZynInsertRiggingCalculator::SetFactoryForTesting(
            [this](ZynProject::PreviewSlot) { return std::make_unique<FixedCalculator>(m_fixed); });
    }

    std::unique_ptr<PanelProject> m_project;
    FixedRigging m_fixed;
    RecordingService m_service;
    // One entry per file dialog in the form "caption | filter"; an empty list shows that no dialog
    // was opened.
    QStringList m_chooser;
    // What the next file dialog returns. An empty text stands for a cancelled dialog.
    QString m_chosenFile;
    // The chosen reports' folder: the file dialogs refuse a missing one.
    QTemporaryDir m_reports;
};

void TestArrayPanels::initTestCase()
{
    // Needed for signals that carry the array pointer, so that a spy can store the argument.
    qRegisterMetaType<ZynGroundLoudSpeakerArray*>("ZynGroundLoudSpeakerArray*");
    QVERIFY(PreparePanelServices());
}

void TestArrayPanels::init()
{
    m_project = std::make_unique<PanelProject>();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);
    // Assigning a new object resets every field at once, including the turned loads and the log
    // pointer of the test before.
    m_fixed = FixedRigging();
    m_service = RecordingService();
    // Reports now go to the recorder instead of an exporter that writes files.
    ZynRiggingExportService::SetInstanceForTesting(&m_service);
    m_chooser.clear();
    m_chosenFile = m_reports.filePath("flown.xlsx");
    // Answers in place of a dialog, which would otherwise wait for a user. The caption and filter
    // are kept for the test to compare.
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request& request) {
        m_chooser << request.caption + QStringLiteral(" | ") + request.filter;
        return m_chosenFile;
    });
    // The panels' rigging results are reset through static functions: they are not tied to one
    // panel object, and results of an earlier test could otherwise be seen by the next.
    ZynFlownLSObjectSettings::ResetRiggingResultsForTesting();
    ZynGroundStackedLSObjectSettings::ResetRiggingResultsForTesting();
    ZynGradientLSObjectSettings::ResetRiggingResultsForTesting();
}

void TestArrayPanels::cleanup()
{
    m_project.reset();
    ZynInsertRiggingCalculator::SetFactoryForTesting({});
    ZynRiggingExportService::SetInstanceForTesting(nullptr);
    ZynFileChooser::SetHandlerForTesting({});
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

// Binding ---------------------------------------------------------------------------

void TestArrayPanels::bindGroundStackedInFeet()
{
    ZynSystemObject* system = addSystem(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack");
    // The record is set in metres before binding, and the unit is switched afterwards; the panel
    // has to convert when it fills the field.
    system->GetLoudSpeakerArray()->GetAnchor()->SetX(1.0);
    system->SetNotes("Left of stage");
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);

    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    QCOMPARE(panel.GetCurrentArray(), system->GetLoudSpeakerArray());
    // 1 m is 3.2808 ft and the field holds it with two decimals.
    QCOMPARE(panel.GetForm()->xRefPos->value(), 3.28);
    QCOMPARE(panel.GetForm()->insertObjectName->text(), QString("Stack"));
    QCOMPARE(panel.GetForm()->notes->text(), QString("Left of stage"));
    QCOMPARE(panel.GetForm()->layersComboBox->currentText(), project()->GetCurrentLayerName());
    // Binding also makes the system the project's current one of its kind, and ClearCurrentObject
    // below takes that back.
    QCOMPARE(project()->GetCurrentGroundStackedSystem(), system);
    // Notes are written at once and announced.
    QSignalSpy updated(&panel, &ZynGroundStackedLSObjectSettings::loudspeakerUpdatedFromObjSettings);
    // setText by itself does not report a finished edit, so the slot is called directly.
    panel.GetForm()->notes->setText("Right of stage");
    panel.onNotesEdited();
    QCOMPARE(system->GetNotes(), QString("Right of stage"));
    QCOMPARE(updated.count(), 1);

    panel.ClearCurrentObject();
    QVERIFY(!panel.GetCurrentArray());
    QVERIFY(!project()->GetCurrentGroundStackedSystem());
    // Unbound: notes go nowhere.
    panel.GetForm()->notes->setText("Changed");
    panel.onNotesEdited();
    // The text typed after unbinding reaches neither the system nor the signal, whose count stays
    // at 1.
    QCOMPARE(system->GetNotes(), QString("Right of stage"));
    QCOMPARE(updated.count(), 1);
}

// A rear reference point is announced once on binding; a front one is not.
void TestArrayPanels::referencePointOnBinding()
{
    ZynSystemObject* rear = addSystem(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Rear");
    auto* rearArray = static_cast<ZynGroundLoudSpeakerArray*>(rear->GetLoudSpeakerArray());
    // Both settings go into the record before the panel sees it, so what the buttons show below
    // was read from there.
    rearArray->GetKindData()->SetFrontReference(false);
    rearArray->GetAnchor()->SetCenterLine(true);
    addSystem(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Front");

    ZynGroundStackedLSObjectSettings panel;
    // Attached before binding, unlike in most other tests, because the signal sent during binding
    // is what is being tested.
    QSignalSpy updated(&panel, &ZynGroundStackedLSObjectSettings::loudspeakerUpdatedFromObjSettings);
    panel.updateObjectSettings("Rear");
    QCOMPARE(updated.count(), 1);
    QVERIFY(panel.GetForm()->rearRefPt->isChecked());
    QVERIFY(panel.GetForm()->centreLine->isChecked());
    // Cleared so that the front system starts from zero and its silence can be checked by itself.
    updated.clear();
    panel.updateObjectSettings("Front");
    QCOMPARE(updated.count(), 0);
    QVERIFY(panel.GetForm()->frontRefPt->isChecked());
}

void TestArrayPanels::unknownNameKeepsTheBinding()
{
    ZynLayerDescription description;
    description.name = "Balcony";
    QVERIFY(project()->GetLayerManager()->CreateLayer(description, std::string()));
    ZynSystemObject* fly = addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly");
    // The system is put on a layer other than the current one. If the list showed "Balcony" merely
    // as the current layer, the checks after the failed lookup would say nothing.
    fly->GetLoudSpeakerArray()->SetLayerId(
        project()->GetLayerManager()->GetLayerByName("Balcony")->GetGUID());
    ZynFlownLSObjectSettings flown;
    flown.updateObjectSettings("Fly");
    QCOMPARE(flown.GetForm()->layersComboBox->currentText(), QString("Balcony"));
    // No system has this name; the name, the array, the name field and the layer all have to stay
    // with "Fly".
    flown.updateObjectSettings("Nowhere");
    QCOMPARE(flown.GetSystemName(), QString("Fly"));
    QVERIFY(flown.GetCurrentArray());
    QCOMPARE(flown.GetForm()->insertObjectName->text(), QString("Fly"));
    QCOMPARE(flown.GetForm()->layersComboBox->currentText(), QString("Balcony"));

    addSystem(ZYN_INVENTORY_GRADIENT_ARRAY, "Sub");
    ZynGradientLSObjectSettings gradient;
    gradient.updateObjectSettings("Sub");
    QTableWidget* table = gradient.GetForm()->systemElements_tableWidget;
    // Two empty rows serve as a mark: they survive a failed lookup and disappear on a successful
    // one.
    table->setRowCount(2);
    gradient.updateObjectSettings("Nowhere");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(gradient.GetSystemName(), QString("Sub"));
    // A known name empties the table before the table fill.
    gradient.updateObjectSettings("Sub");
    // The fill itself is done elsewhere, so after binding alone the table is empty.
    QCOMPARE(table->rowCount(), 0);
}

void TestArrayPanels::flownSafetyCombosByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("safetyEnabled");
    QTest::addColumn<int>("safetyIndex");
    // In public mode the safety choice is fixed: the field is disabled and shows index 1 although
    // the anchor holds 2.
    QTest::newRow("public") << 2 << false << 1;
    QTest::newRow("development") << 0 << true << 2;
    QTest::newRow("in-house") << 1 << true << 2;
}

void TestArrayPanels::flownSafetyCombosByMode()
{
    QFETCH(int, mode);
    QFETCH(bool, safetyEnabled);
    QFETCH(int, safetyIndex);
    // Set before the panel is built and bound, since the state of the field follows from the mode.
    project()->GetSettings()->applicationMode = mode;
    ZynSystemObject* system = addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly");
    // Differs from the index expected in public mode, so the rows can tell a value read from the
    // record from a fixed one.
    system->GetLoudSpeakerArray()->GetAnchor()->SetFactorOfSafety(2);
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    QCOMPARE(panel.GetForm()->factorOfSafetyCombo->isEnabled(), safetyEnabled);
    QCOMPARE(panel.GetForm()->factorOfSafetyCombo->currentIndex(), safetyIndex);
    // The pick-up field is disabled in all three modes.
    QVERIFY(!panel.GetForm()->pickPointCombo->isEnabled());
}

void TestArrayPanels::renameGuards()
{
    addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly");
    ZynFlownLSObjectSettings flown;
    flown.updateObjectSettings("Fly");
    // The flown panel compares the name with its blanks removed, so the type name is refused in
    // this form as well.
    flown.lsRename(" Flown Loudspeaker System ");
    QCOMPARE(flown.GetCurrentArray()->GetAnchor()->GetName(), QString("Fly"));
    // An accepted name goes into the record and into the panel's own name without the outer
    // blanks.
    flown.lsRename(" Main L ");
    QCOMPARE(flown.GetCurrentArray()->GetAnchor()->GetName(), QString("Main L"));
    QCOMPARE(flown.GetSystemName(), QString("Main L"));

    addSystem(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack");
    ZynGroundStackedLSObjectSettings stacked;
    stacked.updateObjectSettings("Stack");
    // Kept from the binding, so the later checks look at the same record even after its name has
    // changed.
    ZynSystemLoudSpeakerAnchor* anchor = stacked.GetCurrentArray()->GetAnchor();
    stacked.lsRename("Ground Stacked Loudspeaker System");
    QCOMPARE(anchor->GetName(), QString("Stack"));
    // Another system's rename does not reach the bound one.
    stacked.lsRename("X", "other");
    QCOMPARE(anchor->GetName(), QString("Stack"));
    // The second argument is the old name. It matches the bound system here, where "other" did
    // not.
    stacked.lsRename("Sub L", "Stack");
    QCOMPARE(anchor->GetName(), QString("Sub L"));
    // A system that now carries the old name does not take the panel.
    ZynGroundLoudSpeakerArray formerName(std::make_unique<ZynSystemLoudSpeakerAnchor>(
                                             "Stack", QString(), 9.0, 0, 0, 0, 0, 0, false, true, 0, 0),
        nullptr, {}, {});
    // The array passed in has the name the panel's system used to have, and x = 9. The panel
    // compares with the present name, "Sub L", so it keeps both its array and its x of 0.
    stacked.onExpressSettingsChanged(&formerName, false, true);
    QCOMPARE(stacked.GetCurrentArray()->GetAnchor(), anchor);
    QCOMPARE(stacked.GetForm()->xRefPos->value(), 0.0);
    // Only the exact type name is ignored.
    stacked.lsRename(" Ground Stacked Loudspeaker System ");
    // Unlike the flown panel, the ground-stacked one compares the text as it comes and trims it
    // afterwards. With outer blanks the type name therefore passes and ends up as the name.
    QCOMPARE(anchor->GetName(), QString("Ground Stacked Loudspeaker System"));
}

// A press on the layer field refreshes its list and keeps the system's
// layer chosen; the safety and pick-up choices go into the anchor and the
// calculation at once.
void TestArrayPanels::layerListOnPressAndSafetyChoice()
{
    project()->GetSettings()->applicationMode = 0;
    // Installed before the panel exists, because binding and the later choices may already ask for
    // a calculation.
    useFixedCalculator();
    ZynSystemObject* system = addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly");
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    const QString layer = project()->GetCurrentLayerName();
    ZynLayerDescription description;
    description.name = "Balcony";
    QVERIFY(project()->GetLayerManager()->CreateLayer(description, std::string()));
    QComboBox* layers = panel.GetForm()->layersComboBox;
    // The layer was created after the panel had filled its list, so the list is out of date until
    // the field is pressed.
    QCOMPARE(layers->findText("Balcony"), -1);
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once; the list is refreshed when the call returns.
    QApplication::sendEvent(layers, &press);
    // The press may also have opened the list. It is closed so that the popup does not stay above
    // the panel and take its input.
    if (QWidget* popup = layers->view()->window(); popup && popup->isVisible())
        layers->hidePopup();
    QVERIFY(layers->findText("Balcony") >= 0);
    // Refilling a list can shift its current entry; the system's layer has to be chosen again.
    QCOMPARE(layers->currentText(), layer);

    setRows(panel.GetElementModel(), { "Test Grid", "Test L" });
    // Drops the calculations caused by binding and by filling the table, so that index 0 below is
    // the one caused by the choice.
    m_fixed.calls.clear();
    panel.GetForm()->factorOfSafetyCombo->setCurrentIndex(2);
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetFactorOfSafety(), 2);
    // Two elements, pick-up 0, safety 2. value(0) gives an empty text when nothing was calculated,
    // so the test fails on the comparison instead of on a missing index.
    QCOMPARE(m_fixed.calls.value(0), QString("flown 2 0 2"));
    // The field is disabled for the user, but setCurrentIndex still changes it and sends its
    // signal.
    panel.GetForm()->pickPointCombo->setCurrentIndex(3);
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetPickUpPoint(), 3);

    // Unbound, the choices leave the model alone.
    panel.ClearCurrentObject();
    panel.GetForm()->factorOfSafetyCombo->setCurrentIndex(0);
    // Still the value chosen while the panel was bound.
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetFactorOfSafety(), 2);
}

void TestArrayPanels::expressRefreshRows()
{
    ZynSystemObject* fly = addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly", { "Test Grid", "Test L", "Test L" });
    ZynFlownLSObjectSettings flown;
    flown.updateObjectSettings("Fly");
    ZynLoudSpeakerModel& flownTable = flown.GetElementModel();
    // The table has to show the same models as the system, row for element, because the refresh
    // writes into existing rows.
    setRows(flownTable, { "Test Grid", "Test L", "Test L" });
    auto& elements = fly->GetLoudSpeakerArray()->GetElements();
    // Each element gets values made from its index, so a shift by one row shows up: element 1 has
    // splay 3, "P1" and "Out 1", element 2 has splay 4, "P2" and "Out 2".
    for (size_t i = 0; i < elements.size(); ++i) {
        elements[i] = ZynLoudSpeakerElement(elements[i].GetModel(), 2.0 + double(i), false,
            QStringLiteral("P%1").arg(i), QStringLiteral("Out %1").arg(i));
    }
    fly->GetLoudSpeakerArray()->GetAnchor()->SetY(2.0);
    QSignalSpy changed(&flown, &ZynFlownLSObjectSettings::FlownSpeakerSettingsChanged);
    flown.onExpressSettingsChanged(fly->GetLoudSpeakerArray(), false, true);
    // The last argument decides about the announcement: with true the signal is sent once, with
    // false, further down, the count stays at 1.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(flown.GetForm()->yRefPos->value(), 2.0);
    // Row 0 is the grid and takes no processor, even though its element was given "P0".
    QVERIFY(flownTable.index(0, Col::Processor).data(Qt::EditRole).toString() != QString("P0"));
    // Starts behind the grid row, which was checked apart.
    for (int row = 1; row < 3; ++row) {
        QCOMPARE(flownTable.index(row, Col::Splay).data(Qt::EditRole).toDouble(), 2.0 + row);
        QCOMPARE(
            flownTable.index(row, Col::Processor).data(Qt::EditRole).toString(), QString("P%1").arg(row));
        QCOMPARE(
            flownTable.index(row, Col::Output).data(Qt::EditRole).toString(), QString("Out %1").arg(row));
    }
    flown.onExpressSettingsChanged(fly->GetLoudSpeakerArray(), false, false);
    QCOMPARE(changed.count(), 1);

    ZynSystemObject* stack = addSystem(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", { "Test L", "Test M" });
    ZynGroundStackedLSObjectSettings stacked;
    stacked.updateObjectSettings("Stack");
    ZynLoudSpeakerModel& stackTable = stacked.GetElementModel();
    // For a ground stack the table runs from top to bottom while the elements run from bottom to
    // top, so the models appear in reverse.
    setRows(stackTable, { "Test M", "Test L" });
    stack->GetLoudSpeakerArray()->GetElements()[1].SetProcessorName("Top");
    stacked.onExpressSettingsChanged(stack->GetLoudSpeakerArray(), false, true);
    // The element with index 1 of two is the upper one and belongs in row 0. Without the reversal
    // the name would land in row 1.
    QCOMPARE(stackTable.index(0, Col::Processor).data(Qt::EditRole).toString(), QString("Top"));
}

// The main window sends every changed system of the kind: another system's
// array leaves the panel as it is; the bound system's, re-created, binds.
void TestArrayPanels::expressRefreshIgnoresOthers()
{
    addSystem(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack");
    ZynSystemObject* other = addSystem(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Other");
    // An x that differs from the bound system's 0, so that taking over the wrong array would be
    // visible in the field.
    other->GetLoudSpeakerArray()->GetAnchor()->SetX(7.0);
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    // Compared by address below; two arrays with equal values would still be told apart.
    ZynSystemLoudSpeakerArray* bound = panel.GetCurrentArray();
    QSignalSpy changed(&panel, &ZynGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged);
    panel.onExpressSettingsChanged(other->GetLoudSpeakerArray(), false, true);
    QCOMPARE(panel.GetCurrentArray(), bound);
    QCOMPARE(panel.GetForm()->xRefPos->value(), 0.0);
    QCOMPARE(changed.count(), 0);

    // Re-created in the project, it is bound and becomes the current system.
    ZynSystemObject* recreated = addSystem(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack");
    panel.onExpressSettingsChanged(recreated->GetLoudSpeakerArray(), false, true);
    // The name is the same and the array a new one: the panel is matched by name and takes the new
    // pointer.
    QCOMPARE(panel.GetCurrentArray(), recreated->GetLoudSpeakerArray());
    QCOMPARE(project()->GetCurrentGroundStackedSystem(), recreated);
    // Discards the signal of the binding above, so the count at the end belongs to the last
    // refresh.
    changed.clear();

    ZynGroundLoudSpeakerArray same(std::make_unique<ZynSystemLoudSpeakerAnchor>(
                                       "Stack", QString(), 3.0, 0, 0, 0, 0, 0, false, true, 0, 0),
        nullptr, {}, {});
    panel.onExpressSettingsChanged(&same, false, true);
    // This array belongs to no scene object and is not in the project under this pointer; the
    // matching name is enough for the panel to take it and show its x of 3.
    QCOMPARE(panel.GetCurrentArray(), &same);
    QCOMPARE(panel.GetForm()->xRefPos->value(), 3.0);
    QCOMPARE(changed.count(), 1);
    // The array is a local declared after the panel and is destroyed before it, so the panel has
    // to let go of the pointer first.
    panel.ClearCurrentObject();
}

void TestArrayPanels::tabWrapAndCentralHover()
{
    ZynGroundStackedLSObjectSettings panel;
    panel.show();
    // Focus follows the active window; without the wait the focus check could run before the
    // window has become active.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QWidget* toe = panel.GetForm()->toeAngle;
    toe->setFocus();
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The key is sent straight to the field, past the window system, so the result does not depend
    // on the desktop's own focus handling.
    QApplication::sendEvent(toe, &first);
    QVERIFY(first.isAccepted());
    // A second event object, because delivery changes the accepted flag of the first.
    QKeyEvent second(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(toe, &second);
    // The wrap is checked after two presses, by the object name of the widget that is to receive
    // the focus.
    QCOMPARE(QApplication::focusWidget(), panel.findChild<QWidget*>("widget_7"));

    QSignalSpy tools(&panel, &ZynGroundStackedLSObjectSettings::enableToolsForOS);
    QEvent enter(QEvent::Enter);
    // The hover is noticed on the central widget, and the signal asks for the tools to be enabled.
    QApplication::sendEvent(panel.centralWidget(), &enter);
    QCOMPARE(tools.count(), 1);
    QCOMPARE(tools.first().first().toBool(), true);
}

// Rigging status --------------------------------------------------------------------

void TestArrayPanels::flownLoadStatus_data()
{
    // The state is what the calculator reports; the texts and colours in the other columns are
    // what the panel makes of it.
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("roll");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("cog");
    QTest::addColumn<QString>("rearLoad");
    QTest::newRow("within") << 1 << 0.0
                            << "Load Status:Loudspeaker Configuration is Within the Rated Load Capacities"
                            << "color:#00CA88;"
                            << "Under Rigging"
                            << "100.00 kg";
    QTest::newRow("exceeds") << 3 << 0.0
                             << "Load Status:Loudspeaker Configuration Exceeds the Rated Load Capacities"
                             << "color:#F65B5B;"
                             << "Under Rigging"
                             << "100.00 kg";
    QTest::newRow("not available") << 7 << 0.0 << "Load Status:Factor of Safety Not Available"
                                   << "color:#FFED3C;"
                                   << "Under Rigging"
                                   << "100.00 kg";
    // The state says within the rated loads, but a roll other than zero overrules it: the panel
    // calls the configuration unsupported and shows no load or centre of gravity.
    QTest::newRow("roll 1") << 1 << 1.0 << "Load Status:Loudspeaker Configuration not Supported"
                            << "color:#F65B5B;"
                            << "N/A"
                            << "N/A";
}

void TestArrayPanels::flownLoadStatus()
{
    QFETCH(int, state);
    QFETCH(double, roll);
    QFETCH(QString, status);
    QFETCH(QString, style);
    QFETCH(QString, cog);
    QFETCH(QString, rearLoad);
    // Set before the panel is built, as a calculation can run as soon as it is bound.
    m_fixed.pullBackState = state;
    useFixedCalculator();
    addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly");
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    setRows(panel.GetElementModel(), { "Test Grid", "Test L" });
    panel.GetForm()->rollAngle->setValue(roll);
    // The steps above may have caused calculations of their own; the search in the list below is
    // meant for the direct call.
    m_fixed.calls.clear();
    panel.UpdateRiggingStatus();
    QCOMPARE(panel.GetForm()->label_2->text(), status);
    QCOMPARE(panel.GetForm()->label_2->styleSheet(), style);
    QCOMPARE(panel.GetForm()->label_204->text(), cog);
    QCOMPARE(panel.GetForm()->label_206->text(), rearLoad);
    // The state is kept as reported, in the rolled row too, where the label says something else.
    QCOMPARE(panel.GetPullBackStatus().GetState(), state);
    // The centre of gravity of the named system, not of a preview object.
    QVERIFY2(m_fixed.calls.contains("elements Fly 0 0"), qPrintable(m_fixed.calls.join('|')));
}

// A tilted system hangs differently from its splay alone: every panel shows
// the position and loads of the turned array, and the flown panel's pull-back
// pass is fed them.
// A model without rigging data gives loads that are not numbers: they read
// "N/A", never "nan kg".
void TestArrayPanels::turnedLoads_data()
{
    // The loads are given as numbers and as the texts the panel should show, so that the handling
    // of values that are not finite is checked on its way through the label.
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("rearLoad");
    QTest::addColumn<double>("frontLoad");
    QTest::addColumn<QString>("rearText");
    QTest::addColumn<QString>("frontText");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A negative load is a valid result and is shown with its sign; "N/A" is reserved for values
    // that are not numbers or are infinite.
    QTest::newRow("flown") << int(ZYN_INVENTORY_FLOWN_ARRAY) << 250.0 << -10.0 << "250.00 kg"
                           << "-10.00 kg";
    QTest::newRow("ground stacked") << int(ZYN_INVENTORY_GROUND_STACKED_ARRAY) << 250.0 << -10.0
                                    << "250.00 kg"
                                    << "-10.00 kg";
    QTest::newRow("gradient") << int(ZYN_INVENTORY_GRADIENT_ARRAY) << 250.0 << -10.0 << "250.00 kg"
                              << "-10.00 kg";
    QTest::newRow("flown without rigging data") << int(ZYN_INVENTORY_FLOWN_ARRAY) << nan << nan << "N/A"
                                                << "N/A";
    QTest::newRow("ground stacked without rigging data")
        << int(ZYN_INVENTORY_GROUND_STACKED_ARRAY) << inf << -inf << "N/A"
        << "N/A";
    // Rear and front are judged separately: a missing front load does not hide the valid rear one.
    QTest::newRow("gradient without rigging data")
        << int(ZYN_INVENTORY_GRADIENT_ARRAY) << 250.0 << nan << "250.00 kg"
        << "N/A";
}

namespace {

// Adds to the fixed calculator a record of the loads the pull-back pass is given. It keeps the
// base results and therefore changes nothing the panel shows.
struct PullBackLoads : FixedCalculator
{
    PullBackLoads(FixedRigging& fixed, QList<double>& loads)
        : FixedCalculator(fixed)
        , m_loads(loads)
    { }
    double CalculatePullBack(const ZynSystemLoudSpeakerArray& array, QList<QVector2D>& a, QList<QVector2D>& b,
        ZynPullBackStatus& status, const double* rear, const double* front, int safety) override
    {
        // Two entries per pass, rear and then front. A null pointer is recorded as 0, so the list
        // stays in pairs.
        m_loads << (rear ? *rear : 0.0) << (front ? *front : 0.0);
        return FixedCalculator::CalculatePullBack(array, a, b, status, rear, front, safety);
    }
    // Refers to a list in the test function, which outlives the calculators made there.
    QList<double>& m_loads;
};

} // namespace

void TestArrayPanels::turnedLoads()
{
    QFETCH(int, kind);
    QFETCH(double, rearLoad);
    QFETCH(double, frontLoad);
    QFETCH(QString, rearText);
    QFETCH(QString, frontText);
    // Code 3 appears as "Behind Rigging", while the splay-only code 1 would give "Under Rigging";
    // the label thus tells which of the two results the panel used.
    m_fixed.turnedCode = 3;
    m_fixed.turnedRear = rearLoad;
    m_fixed.turnedFront = frontLoad;
    QList<double> pullBackLoads;
    // Installed in place of useFixedCalculator, since the recording variant needs the local list
    // as well.
    ZynInsertRiggingCalculator::SetFactoryForTesting([this, &pullBackLoads](ZynProject::PreviewSlot) {
        return std::make_unique<PullBackLoads>(m_fixed, pullBackLoads);
    });
    addSystem(kind, "Sys");
    // The three forms name these labels differently, so each branch stores its own and the checks
    // below are written once.
    QLabel *cog = nullptr, *rear = nullptr, *front = nullptr;
    std::unique_ptr<QWidget> panel;
    // Stands for the model list that the gradient panel otherwise gets from its table.
    QComboBox models;
    models.addItem("530-SUBRA");
    if (kind == ZYN_INVENTORY_FLOWN_ARRAY) {
        auto* flown = new ZynFlownLSObjectSettings;
        panel.reset(flown);
        flown->updateObjectSettings("Sys");
        setRows(flown->GetElementModel(), { "Test Grid", "Test L" });
        // A tilt other than zero is what makes the turned position differ from the splay alone;
        // the same 10 degrees are set in each branch.
        flown->GetForm()->tiltAngle->setValue(10.0);
        flown->UpdateRiggingStatus();
        cog = flown->GetForm()->label_204;
        rear = flown->GetForm()->label_206;
        front = flown->GetForm()->label_208;
    } else if (kind == ZYN_INVENTORY_GROUND_STACKED_ARRAY) {
        auto* stacked = new ZynGroundStackedLSObjectSettings;
        panel.reset(stacked);
        stacked->updateObjectSettings("Sys");
        setRows(stacked->GetElementModel(), { "Test M", "Test L" });
        stacked->GetForm()->tiltAngle->setValue(10.0);
        stacked->UpdateRiggingStatus();
        cog = stacked->GetForm()->COGLabel;
        rear = stacked->GetForm()->rearRiggingLoadLabel;
        front = stacked->GetForm()->frontRiggingLoadLabel;
    } else {
        auto* gradient = new ZynGradientLSObjectSettings;
        panel.reset(gradient);
        gradient->updateObjectSettings("Sys");
        // The panel reads the chosen model through this pointer and calculates nothing while it is
        // null, as gradientElements shows.
        gradient->modelComboBox = &models;
        gradient->GetForm()->quantityComboBox->setCurrentText("Quantity 2");
        gradient->GetForm()->tiltAngle->setValue(10.0);
        gradient->UpdateRiggingStatus();
        // The list is declared after the panel and destroyed before it, so the pointer is taken
        // back while both exist.
        gradient->modelComboBox = nullptr;
        cog = gradient->GetForm()->COGLabel;
        rear = gradient->GetForm()->rearRiggingLoadLabel;
        front = gradient->GetForm()->frontRiggingLoadLabel;
    }
    QCOMPARE(cog->text(), QString("Behind Rigging"));
    QCOMPARE(rear->text(), rearText);
    QCOMPARE(front->text(), frontText);
    // The comparison is left out for values that are not numbers, because NaN is not equal to
    // itself. Several passes may have run, so the last pair counts: 250 and -10, not the 100 and
    // 50 of the splay alone.
    if (kind == ZYN_INVENTORY_FLOWN_ARRAY && std::isfinite(rearLoad))
        QCOMPARE(pullBackLoads.mid(pullBackLoads.size() - 2), QList<double>({ rearLoad, frontLoad }));
}

void TestArrayPanels::flownCountsAndDistanceToBase()
{
    useFixedCalculator();
    ZynSystemObject* system = addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly");
    system->GetLoudSpeakerArray()->GetAnchor()->SetZ(10.0);
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    QStringList models { "Test Grid" };
    // Even indices give "Test M" and odd ones "Test L", four of each, which with the grid makes
    // nine rows.
    for (int i = 0; i < 8; ++i)
        models << (i % 2 ? "Test L" : "Test M");
    setRows(panel.GetElementModel(), models);
    panel.UpdateRiggingStatus();
    // The grid does not count as a loudspeaker: nine rows give 8, while the calculator below still
    // receives all nine.
    QCOMPARE(panel.GetForm()->ecCountTotal->text(), QString("8"));
    QCOMPARE(panel.GetForm()->ecCountTotal_30Percent->text(), QString("8"));
    QCOMPARE(m_fixed.elementNames.size(), 9);
    QCOMPARE(panel.GetForm()->distanceToBase->text(), QString("10.00 m"));
    // The fixed offset with two decimals; the line break sits after the second value in the flown
    // panel's label.
    QCOMPARE(panel.GetForm()->label_202->text(), QString("(0.50,0.00,\n-1.00) m"));

    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    // The unit was changed under a bound panel; binding again converts the fields, 10 m to 32.81
    // ft.
    panel.updateObjectSettings("Fly");
    QCOMPARE(panel.GetForm()->zRefPos->value(), 32.81);
    panel.UpdateRiggingStatus();
    // The calculator already reports in the display unit, so the panel must not convert once more;
    // a second conversion would show about 107.64 ft.
    QCOMPARE(panel.GetForm()->distanceToBase->text(), QString("32.81 ft"));
}

void TestArrayPanels::gradientElements_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QString>("count");
    // The list starts with the frame's model and holds one entry per loudspeaker after it: seven
    // entries for a quantity of six.
    QStringList subs530 { "VRAK-530" };
    for (int i = 0; i < 6; ++i)
        subs530 << "530-SUBRA";
    QTest::newRow("530, six") << "530-SUBRA"
                              << "Quantity 6" << subs530 << "6";
    // For this model the name handed to the calculator is not the one in the list: "310-SUBRA"
    // becomes "310-SUBRA front facing". The 530 row passes its name on unchanged.
    QTest::newRow("310, three") << "310-SUBRA"
                                << "Quantity 3"
                                << QStringList { "HARL-PELTO (TOVA-310-310 forward)",
                                       "310-SUBRA front facing", "310-SUBRA front facing",
                                       "310-SUBRA front facing" }
                                << "3";
}

void TestArrayPanels::gradientElements()
{
    QFETCH(QString, model);
    QFETCH(QString, quantity);
    QFETCH(QStringList, elements);
    QFETCH(QString, count);
    useFixedCalculator();
    ZynGradientLSObjectSettings panel;
    // Without the table's model choice nothing is calculated.
    panel.UpdateRiggingStatus();
    // This also holds for a panel that is bound to no system, as here.
    QVERIFY(m_fixed.calls.isEmpty());

    QComboBox models;
    models.addItem(model);
    panel.modelComboBox = &models;
    panel.GetForm()->quantityComboBox->setCurrentText(quantity);
    panel.UpdateRiggingStatus();
    // Names and order are compared, so both a missing frame and a wrong quantity would be noticed.
    QCOMPARE(m_fixed.elementNames, elements);
    // Gradient systems go through the flown calculation, with the frame counted in and with
    // pick-up and safety both 0; for six loudspeakers the text starts with "flown 7 0 0".
    QVERIFY(m_fixed.calls.first().startsWith(QStringLiteral("flown %1 0 0").arg(elements.size())));
    // The displayed total leaves the frame out.
    QCOMPARE(panel.GetForm()->ecCountTotal->text(), count);
    // Here the line breaks after the first value, unlike in the flown panel's label.
    QCOMPARE(panel.GetForm()->relCOGPosLabel->text(), QString("(0.50,\n0.00,-1.00) m"));
    // Taken back before the list is destroyed, which happens before the panel's own end.
    panel.modelComboBox = nullptr;
}

void TestArrayPanels::pullBackVisibility_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("visible");
    // The rows vary one condition at a time: the widget needs both this grid model and a mode
    // other than public.
    QTest::newRow("development, NYST-TAMSIN") << 0 << "NYST-TAMSIN" << true;
    QTest::newRow("public, NYST-TAMSIN") << 2 << "NYST-TAMSIN" << false;
    QTest::newRow("development, other grid") << 0 << "Test Grid" << false;
}

void TestArrayPanels::pullBackVisibility()
{
    QFETCH(int, mode);
    QFETCH(QString, model);
    QFETCH(bool, visible);
    project()->GetSettings()->applicationMode = mode;
    ZynFlownLSObjectSettings panel;
    // isVisible is true only when the parents are shown too, so without this the first row would
    // fail whatever the panel decided.
    panel.show();
    setRows(panel.GetElementModel(), { model, "Test L" });
    // Called by hand, so the result does not depend on whether filling the table has already
    // triggered it.
    panel.updatePullBackVisibility();
    QCOMPARE(panel.GetForm()->pullBackWidget->isVisible(), visible);
}

// Without a project the calculation still runs: weight and extents are
// written, the labels that need the project stay empty.
void TestArrayPanels::statusWithoutProject()
{
    useFixedCalculator();
    // Shown with two decimals and the weight unit set in init.
    m_fixed.summary.totalWeight = 42.0;
    ZynGroundStackedLSObjectSettings panel;
    // Filled before the project is destroyed; the rows belong to the panel and stay.
    setRows(panel.GetElementModel(), { "Test M", "Test L" });
    // The panel has to live on without a project from here. The reset in cleanup then meets an
    // empty pointer, which does nothing.
    m_project.reset();
    // An old text in the label shows that it is really emptied and was not empty from the start.
    panel.GetForm()->absCOGPosLabel->setText("old");
    panel.UpdateRiggingStatus();
    QCOMPARE(m_fixed.calls.first(), QString("ground 2"));
    QCOMPARE(panel.GetForm()->totalWeightLabel->text(), QString("42.00 kg"));
    QCOMPARE(panel.GetForm()->absCOGPosLabel->text(), QString());
    // The relative position comes from the calculator alone and is therefore still shown, while
    // the absolute one needs the project.
    QCOMPARE(panel.GetForm()->relCOGPosLabel->text(), QString("(0.50,\n0.00,-1.00) m"));
}

void TestArrayPanels::flownReport()
{
    // Pull-back and export service write to one log.
    QStringList& log = m_service.log;
    // Set before the calculators are made, so that each pull-back pass is written to the shared
    // log from the start.
    m_fixed.log = &log;
    useFixedCalculator();
    addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly");
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    setRows(panel.GetElementModel(), { "Test Grid", "Test L" });

    // The silent pass of a status update writes nothing.
    log.clear();
    // With true the pull-back state is worked out, but no file is asked for and no export is made.
    panel.RiggingReport(true);
    QCOMPARE(log, QStringList("pull-back"));
    QVERIFY(m_chooser.isEmpty());

    log.clear();
    panel.RiggingReport(false);
    // Exactly one dialog, offering the workbook filter.
    QCOMPARE(m_chooser, QStringList("Export Options | " + ZynWorkbook::FileFilter()));
    // The order is fixed: a first report, the script, a new pull-back pass and then the second
    // report. The script's name is the chosen path without its ending, so "flown.xlsx" gives
    // "flown".
    QCOMPARE(
        log, QStringList({ "report 1", "script " + m_reports.filePath("flown"), "pull-back", "report 0" }));

    // Cancelled: nothing.
    m_chosenFile.clear();
    log.clear();
    panel.RiggingReport(false);
    // The pull-back pass is skipped as well: after a cancelled dialog nothing at all is calculated
    // or written.
    QVERIFY(log.isEmpty());
    // The pointer leads to the service's log; it is dropped once the test no longer needs the
    // shared sequence.
    m_fixed.log = nullptr;
}

// The test class is declared in this source file, so its generated meta-object code has to be
// included after it for the program to link.
QTEST_MAIN(TestArrayPanels)
#include "tst_arraypanels.moc"
