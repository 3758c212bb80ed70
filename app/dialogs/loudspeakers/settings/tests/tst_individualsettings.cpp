// The individual loudspeaker settings panel on a real project: its layer,
// hidden "Layer 2", processor P1 with outputs ch1 and ch2, and one
// individual loudspeaker of synthetic speaker data placed through the
// project. The panel is shown; messages go to the scripted handler. Only the
// preview test makes the canvas manager.
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"
#include "ui_ZynIndividualLSObjectSettings.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynColumnElectricalStatus.h"
#include "main/ZynNotesWidget.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

// Half the width of the allowed space on each axis, in metres: with 50.0 a position of 10.0 is
// accepted and 60.0 refused.
constexpr double kLimit = 50.0;

// Finds a widget by its object name in the form, at any depth. It gives null when the name or the
// type does not match, so the names used here have to follow the form exactly.
template <typename T> T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Every signal of the panel, in order, as text.
class SignalLog
{
public:
    // Connects a lambda to each signal listed below; each one appends a line, so tests can compare
    // order as well as content. The connections last as long as the panel and write into this
    // object, so the log must stay in scope while the panel is driven. Signals sent before the log
    // is made are not in it, which tests use to leave out their preparation.
    explicit SignalLog(ZynIndividualLSObjectSettings& panel)
    {
        using P = ZynIndividualLSObjectSettings;
        QObject::connect(&panel, &P::individualNameChanged,
            [this](const QString& id, const QString& name) { lines << "name " + id + " " + name; });
        QObject::connect(&panel, &P::loudspeakerUpdatedFromObjSettings, [this] { lines << "updated"; });
        // Booleans are written as numbers, so an emitted true reads "settings 1" and a false
        // "settings 0".
        QObject::connect(&panel, &P::IndividualSpeakerSettingsChanged,
            [this](bool on) { lines << QStringLiteral("settings %1").arg(on); });
        QObject::connect(&panel, &P::electricalConsumptionValueChanged,
            [this](int index) { lines << QStringLiteral("electrical %1").arg(index); });
        QObject::connect(&panel, &P::SpeakerProcessorChannelChange, [this] { lines << "channel change"; });
        QObject::connect(&panel, &P::ObjectLayerChanged,
            [this](const std::string& layer) { lines << "layer " + QString::fromStdString(layer); });
        // The flag tells the two halves of an edit apart: "bracket id 1" opens it and "bracket id
        // 0" closes it.
        QObject::connect(&panel, &P::individualPropertiesChanged, [this](const QString& id, bool begin) {
            lines << QStringLiteral("bracket %1 %2").arg(id).arg(begin);
        });
    }
    // Public so that a test can clear it between two steps and then compare only what the second
    // step sent.
    QStringList lines;
};

} // namespace

// Qt Test runs the private slots in the order of declaration, with init and cleanup around each
// test and around each data row. So each test starts with a new project and a new panel, and only
// m_models is carried from one test to the next.
class TestIndividualSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void showsTheLoudspeaker();
    void acceptedMoveInFeet();
    void refusedMoves();
    void referencePointAndCentreLine();
    void renames_data();
    void renames();
    void renameThenLayerMove();
    void hiddenLayerAnsweredNo();
    void modelChange();
    void processorAndChannel();
    void electricalStatus();
    void expressChange();
    void clearedPanelChangesNothing();
    void tabLeavesThePanField();
    void previewInTheBorrowedView();
    void hiddenPanelLeavesTheSharedView();

private:
    ZynProject* project() const { return m_project->project(); }
    ScriptedMessages& messages() const { return m_project->messages; }
    // An individual loudspeaker on P1's second output in the default layer.
    ZynSystemObject* place(const QString& name, const QString& model, double x);
    // Shows the loudspeaker and checks that the panel took it. A failed check returns from this
    // helper only: the failure is recorded, but the calling test goes on.
    void show(const QString& name);
    // The canvas manager in `main`, shown; its object-settings preview view.
    ZynModelSpaceView* openCanvas(QMainWindow& main);
    // Tests compare this with a count taken earlier in the same test and not with a fixed number,
    // so steps recorded during set-up do not matter.
    int undoCount() const { return project()->GetActionExecution()->GetHistory().GetUndoCount(); }

    // Declared before the panel, so that it is also destroyed after it; cleanup keeps the same
    // order by hand.
    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<ZynIndividualLSObjectSettings> m_panel;
    ZynLayer* m_layer = nullptr; // the default layer, visible
    // The layer named "Layer 2", created invisible. Like m_layer it is fetched again by init for
    // each project and must not be used after cleanup.
    ZynLayer* m_hidden = nullptr;
    // Two model names found once by initTestCase: the first is placed by the tests, the second is
    // what modelChange switches to.
    QStringList m_models;
};

// Loads the speaker data and picks the models once for the whole run. If a check fails here, Qt
// Test skips the test functions, so they can rely on two entries in m_models.
void TestIndividualSettings::initTestCase()
{
    QVERIFY(PreparePanelServices());
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    ZynProductNames products;
    products.GetObjFileNames();
    // Two powered models of the synthetic data, as the panel offers them.
    for (const QString& model : products.GetIndividualProducts()) {
        // Only models drawing exactly 3.5 at 115 V qualify, because later tests expect figures
        // that follow from it: "3.50" and, with 30 percent added, "4.55" in electricalStatus, and
        // 3.5 on the anchor in modelChange.
        if (ReadColumnElectricalValues(model).current115 == 3.5 && m_models.size() < 2)
            m_models << model;
    }
    QCOMPARE(m_models.size(), 2);
}

// Builds the project first and the panel last, so that the layers, P1 and its output labels exist
// when the panel is made; form() expects "P1" among the processor choices of a panel that has
// shown nothing yet.
void TestIndividualSettings::init()
{
    m_project = std::make_unique<PanelProject>();
    QVERIFY(project());
    m_layer = project()->GetLayerManager()->GetCurrentLayer();
    QVERIFY(m_layer);
    ZynLayerDescription hidden;
    hidden.name = "Layer 2";
    hidden.visible = false;
    m_hidden = project()->GetLayerManager()->CreateLayer(hidden, std::string());
    QVERIFY(m_hidden);
    ZynDeviceConfigurationSettings* processor = project()->AddSignalProcessor("Marrick 408", "P1");
    QVERIFY(processor && processor->GetOutputMap());
    // Channels are counted from zero, so "ch1" is channel 0 and "ch2" channel 1. The labels are
    // the texts the channel box offers and the elements store.
    processor->GetOutputMap()->FindChannel(0)->GetSettings()->SetLabel("ch1");
    processor->GetOutputMap()->FindChannel(1)->GetSettings()->SetLabel("ch2");
    // The limits belong to a process-wide instance and refusedMoves narrows them, so they are set
    // again for each test.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-kLimit, kLimit, -kLimit, kLimit, -kLimit, kLimit);
    // The project's constructor resets the units: set them afterwards.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    m_panel = std::make_unique<ZynIndividualLSObjectSettings>();
    m_panel->show();
}

// The panel goes first, since it points to records of the project. The unit is process-wide and
// acceptedMoveInFeet leaves it at feet, so it is put back to metres here, even when a test stopped
// early.
void TestIndividualSettings::cleanup()
{
    m_panel.reset();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    m_project.reset();
}

// Makes the array record with its anchor, layer id and single element, inserts it into the project
// and then has the project create the object for it. Null means that creation failed; the checking
// macros cannot be used in a function that returns a value, so callers verify the result.
ZynSystemObject* TestIndividualSettings::place(const QString& name, const QString& model, double x)
{
    ZynLayer* layer = m_layer;
    // The element sits on "ch2" and not on the first output, so a refill of the channel box that
    // fell back to an earlier entry would be noticed.
    std::vector<ZynLoudSpeakerElement> elements { { model, 0.0, false, "P1", "ch2" } };
    // The anchor carries the same position as the arrays below: x, 0 and 2 metres, with no
    // rotation. The two have to agree, as tests read the placement from the anchor as well as from
    // the object's properties.
    auto* array = new ZynIndividualLoudSpeakerArray(
        std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), x, 0, 2, 0, 0, 0, false, true, 0, 0),
        std::make_unique<ZynIndividualArrayData>(false, layer->GetGUID()), std::move(elements), {});
    project()->InsertIndividualArray(array);
    const double position[3] = { x, 0.0, 2.0 }, rotation[3] = { 0.0, 0.0, 0.0 };
    bool addToLayer = true;
    if (!project()->AddLoudSpeaker(position, rotation, { model }, { 0.0 }, layer->GetName(), true, name,
            false, { true }, 0, 0, 0, {}, false, 0, 4, false, addToLayer, false, false))
        return nullptr;
    ZynSystemObject* system = array->GetSystemObject();
    // Brings the element positions up to date; several tests take the first one as the acoustic
    // centre before and after an edit.
    if (system)
        system->UpdateElementPositions();
    return system;
}

// Compares against the project's own map under that name, so it fits only names that exist there;
// the test with an unknown name calls updateObjectSettings directly.
void TestIndividualSettings::show(const QString& name)
{
    m_panel->updateObjectSettings(name);
    QCOMPARE(
        m_panel->GetShownArray(), project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name));
}

// Opens the canvas windows in the given main window and returns the shared preview view, or null
// if the window is not exposed in time. The caller has to delete the canvas manager before that
// main window goes, which both users do with a scope guard declared after it.
ZynModelSpaceView* TestIndividualSettings::openCanvas(QMainWindow& main)
{
    OpenCanvasWindows(main, QSize(1200, 800));
    ZynCanvasManager::GetInstance()->SetActiveProject(project());
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return nullptr;
    return ZynCanvasWindows::Instance()->GetPreview("PreviewForObjectSettings");
}

// --- form --------------------------------------------------------------------------------

void TestIndividualSettings::form()
{
    // The form alone: its own placeholders and an empty reference choice.
    QMainWindow bare;
    // Set up on a bare window without the panel class, so these values come from the form alone;
    // what the panel adds, such as the 14 reference points, is checked further down.
    Ui_ZynIndividualLSObjectSettings form;
    form.setupUi(&bare);
    QCOMPARE(bare.objectName(), QString("ZynIndividualLSObjectSettings"));
    QCOMPARE(bare.size(), QSize(950, 753));
    QCOMPARE(bare.minimumWidth(), 900);
    QCOMPARE(form.referencePointComboBox->count(), 0);
    QCOMPARE(form.systemElements_tableWidget->rowCount(), 0);
    QVERIFY(form.centreLine->isChecked());
    QCOMPARE(form.label_38->text(), QString("Totals+30"));
    QCOMPARE(form.indivEcLabel->text(), QString("Current @ 230 V"));
    QCOMPARE(form.weight->text(), QString("251.01 Kg"));
    QCOMPARE(form.notes->maximumHeight(), 90);
    QTableWidgetItem* model = form.systemElements_tableWidget->horizontalHeaderItem(0);
    QCOMPARE(model->text(), QString("Model"));
    QCOMPARE(model->background().color(), QColor(255, 0, 0));
    QCOMPARE(model->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(form.systemElements_tableWidget->horizontalHeaderItem(2)->text(), QString("Output Channel"));
    QCOMPARE(form.systemElements_tableWidget->horizontalHeaderItem(1)->background().style(), Qt::NoBrush);
    // Angle boxes: no unit, two decimals; position boxes follow the unit.
    QCOMPARE(form.rollAngle->decimals(), 2);
    QCOMPARE(form.rollAngle->minimum(), -360.0);
    QCOMPARE(form.xRefPos->maximum(), 99999.99);
    QCOMPARE(form.xRefPos->decimals(), 3);

    // The panel: placeholder layers until it shows a loudspeaker, 14
    // reference points, no arrows, the header texts.
    ZynIndividualLSObjectSettings& panel = *m_panel;
    // The panel from init has not been given a loudspeaker here, so the box still holds three
    // entries and not the layers of the project.
    auto* layers = child<ZynCustomComboBox>(&panel, "indiLS_layersComboBox");
    QCOMPARE(layers->count(), 3);
    QCOMPARE(layers->itemText(0), QString("Layer 1"));
    QCOMPARE(layers->itemText(2), QString("Layer 3"));
    auto* points = child<ZynCustomComboBox>(&panel, "referencePointComboBox");
    QCOMPARE(points->count(), 14);
    QCOMPARE(points->itemText(0), QString("Front of Loudspeaker"));
    QCOMPARE(points->itemText(13), QString("CRDM"));
    for (const char* name : { "xRefPos", "yRefPos", "zRefPos", "rollAngle", "tiltAngle", "toeAngle" })
        QCOMPARE(child<ZynDoubleSpinBox>(&panel, name)->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(child<QLabel>(&panel, "label_20")->text(), QString("Individual Loudspeaker"));
    QCOMPARE(child<QLineEdit>(&panel, "insertObjectName")->text(), QString("Individual Loudspeaker 1"));
    QCOMPARE(child<QWidget>(&panel, "widget_10")->accessibleName(), QString("mainHeader_Background_Obj"));
    QCOMPARE(child<QWidget>(&panel, "centralwidget")->property("name").toString(), QString("CentralWidget"));
    QCOMPARE(panel.GetProcessorCombo()->itemText(0), QString("Select Processor"));
    QCOMPARE(panel.GetProcessorCombo()->itemText(1), QString("P1"));
    QCOMPARE(panel.GetProcessorCombo()->property("processorName").toInt(), 1);
    QCOMPARE(panel.GetChannelCombo()->property("outputChannel").toInt(), 0);
    // The table cell holds a frame and not the combo box itself, which is why tests reach the
    // boxes through the panel's getters.
    QVERIFY(
        qobject_cast<QFrame*>(child<QTableWidget>(&panel, "systemElements_tableWidget")->cellWidget(0, 1)));
}

// --- showing ----------------------------------------------------------------------------

void TestIndividualSettings::showsTheLoudspeaker()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    // Point 13 is the last of the 14 choices, counted from zero, so this also covers the upper end
    // of the list.
    array->GetAnchor()->SetAnchorPoint(13);
    system->SetNotes("Fill for row A");
    // Connected before the loudspeaker is shown, so that signals sent while the fields are filled
    // are caught.
    SignalLog log(*m_panel);
    show("Spk");
    // Only the express refresh: loading is no edit.
    QVERIFY(!log.lines.isEmpty());
    // The filtered list equals the full one only if each line contains "updated"; a bracket, name,
    // layer or settings line sent during loading would make the two differ. The number of
    // refreshes is left open.
    QCOMPARE(log.lines.filter("updated"), log.lines);
    QCOMPARE(child<QLineEdit>(m_panel.get(), "insertObjectName")->text(), QString("Spk"));
    QCOMPARE(child<ZynDoubleSpinBox>(m_panel.get(), "xRefPos")->value(), 1.0);
    QCOMPARE(child<ZynCustomComboBox>(m_panel.get(), "referencePointComboBox")->currentIndex(), 13);
    auto* layers = child<ZynCustomComboBox>(m_panel.get(), "indiLS_layersComboBox");
    QCOMPARE(layers->currentText(), QString::fromStdString(system->GetLayer()->GetName()));
    QVERIFY(layers->findText("Layer 2") >= 0);
    QCOMPARE(m_panel->GetModelCombo()->currentText(), m_models[0]);
    QCOMPARE(m_panel->GetChannelCombo()->currentText(), QString("ch2"));
    // Refilling the choices leaves element 0 as it was.
    QCOMPARE(array->GetElements()[0].GetProcessorName(), QString("P1"));
    QCOMPARE(array->GetElements()[0].GetOutputChannelName(), QString("ch2"));
    QCOMPARE(child<ZynNotesWidget>(m_panel.get(), "notes")->text(), QString("Fill for row A"));

    // An unknown name keeps the loudspeaker; splay 180 shows as tilt 180.
    array->GetElements()[0].SetSplayAngle(180.0);
    m_panel->updateObjectSettings("Nobody");
    QCOMPARE(m_panel->GetShownArray(), array);
    show("Spk");
    QCOMPARE(child<ZynDoubleSpinBox>(m_panel.get(), "tiltAngle")->value(), 180.0);
    QVERIFY(messages().messages.empty());
}

// --- position and angles ------------------------------------------------------------------

void TestIndividualSettings::acceptedMoveInFeet()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    // Changed before the loudspeaker is shown, so that the fields are filled in feet.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    show("Spk");
    auto* x = child<ZynDoubleSpinBox>(m_panel.get(), "xRefPos");
    // One metre is 3.2808 feet, shown with two decimals.
    QCOMPARE(x->value(), 3.28);
    QVERIFY(!system->ElementPositions().isEmpty());
    const QVector3D before = system->ElementPositions().first();

    SignalLog log(*m_panel);
    x->setValue(10.0);
    const QString id = system->GetGUID();
    // The refresh lies between the opening and the closing bracket, and the settings signal
    // follows only after the bracket is closed. One step of the box gives each line once.
    QCOMPARE(
        log.lines, QStringList({ "bracket " + id + " 1", "updated", "bracket " + id + " 0", "settings 1" }));
    // 10 feet are 3.048 m, so starting from 1 m the loudspeaker moves by 2.048 m along x.
    const double metres = 10.0 * 0.3048;
    ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    TARVEK_COMPARE_NEAR(anchor->GetX(), metres, 1e-9);
    TARVEK_COMPARE_NEAR(system->GetProperties()->x, metres, 1e-5);
    // The acoustic centre moved with the loudspeaker.
    const QVector3D after = system->ElementPositions().first();
    // Compares the distance moved and not the position, because the acoustic centre need not
    // coincide with the anchor. QVERIFY2 prints both x values when it fails.
    QVERIFY2(qAbs(after.x() - before.x() - (metres - 1.0)) < 1e-3,
        qPrintable(QStringLiteral("%1 -> %2").arg(before.x()).arg(after.x())));
    TARVEK_COMPARE_NEAR(after.y(), before.y(), 1e-4);
    QVERIFY(messages().messages.empty());
}

// Covers two refusals: a position outside the limits, which is turned down before a bracket is
// opened, and a rotation, where the opening bracket has already been sent. In both cases the box
// and the records end with their old values.
void TestIndividualSettings::refusedMoves()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    show("Spk");
    SignalLog log(*m_panel);
    auto* x = child<ZynDoubleSpinBox>(m_panel.get(), "xRefPos");
    // 60 lies beyond the limit of 50 set by init. The old value 1.0 has to come back into the box,
    // and the focus stays there for another try.
    x->setValue(60.0);
    QCOMPARE(messages().texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    QCOMPARE(messages().messages[0].title, QString("Insert loudspeaker error"));
    QCOMPARE(x->value(), 1.0);
    QCOMPARE(m_panel->focusWidget(), x);
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetX(), 1.0);

    // Limits that just hold the loudspeaker: a roll takes a corner out.
    double bounds[6];
    system->GetTransformedOutput()->GetBounds(bounds);
    // A margin of 0.01 on each side of the present bounds: the unrotated loudspeaker still fits,
    // which the next check confirms, while a turn by 45 degrees does not.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(bounds[0] - 0.01, bounds[1] + 0.01, bounds[2] - 0.01,
        bounds[3] + 0.01, bounds[4] - 0.01, bounds[5] + 0.01);
    QVERIFY(system->IsPositionWithinLimits());
    // Drops the message of the first refusal, so that the comparison below sees only the one for
    // the roll.
    messages().messages.clear();
    auto* roll = child<ZynDoubleSpinBox>(m_panel.get(), "rollAngle");
    roll->setValue(45.0);
    QCOMPARE(log.lines, QStringList { "bracket " + system->GetGUID() + " 1" });
    QCOMPARE(messages().texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    QCOMPARE(roll->value(), 0.0);
    // The angle is held in the object's properties and in the anchor as well; both have to be back
    // at zero, or the two records would disagree.
    QCOMPARE(system->GetProperties()->GetRotationX(), 0.0f);
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetRoll(), 0.0);
}

// A new reference point moves the anchor, not the loudspeaker: no undo
// bracket, no results cleared; the point already set does nothing.
void TestIndividualSettings::referencePointAndCentreLine()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    show("Spk");
    ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    // Taken before the change, as the fixed spot against which the loudspeaker is checked
    // afterwards.
    const QVector3D centre = system->ElementPositions().first();
    SignalLog log(*m_panel);
    auto* points = child<ZynCustomComboBox>(m_panel.get(), "referencePointComboBox");
    points->setCurrentIndex(0);
    QVERIFY(log.lines.isEmpty());

    points->setCurrentIndex(8); // "Rear Center Top"
    QCOMPARE(log.lines, QStringList { "updated" });
    QCOMPARE(anchor->GetAnchorPoint(), 8);
    // The loudspeaker was placed by its front at x = 1 and z = 2. The rear lies at smaller x and
    // the top at larger z, so the anchor has to move by more than a centimetre in both directions.
    QVERIFY(anchor->GetX() < 1.0 - 0.01);
    QVERIFY(anchor->GetZ() > 2.0 + 0.01);
    // The box rounds to three decimals while the anchor keeps its full value: an x of 0.6543 gives
    // 654.3, then 654, and is shown as 0.654.
    QCOMPARE(
        child<ZynDoubleSpinBox>(m_panel.get(), "xRefPos")->value(), qRound(anchor->GetX() * 1000) / 1000.0);
    QCOMPARE(
        child<ZynDoubleSpinBox>(m_panel.get(), "zRefPos")->value(), qRound(anchor->GetZ() * 1000) / 1000.0);
    // The distance between old and new centre has to be practically zero: only the anchor moved.
    QVERIFY((system->ElementPositions().first() - centre).length() < 1e-4);

    log.lines.clear();
    child<QPushButton>(m_panel.get(), "centreLine")->setChecked(true);
    QVERIFY(anchor->IsCenterLine());
    QCOMPARE(log.lines, QStringList { "updated" });
}

// --- names --------------------------------------------------------------------------------

void TestIndividualSettings::renames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("renamed");
    // The leading blank is part of the message and has to stay, as the texts are compared exactly.
    const QString notType = " Loudspeaker name cannot be the same as loudspeaker type";
    // Blanks around the present name do not count as a change: the field keeps them, but nothing
    // is renamed and no signal is sent.
    QTest::newRow("same, with blanks") << "  Spk  "
                                       << "  Spk  " << QStringList() << false;
    // An empty name is refused without a message and the old one returns to the field.
    QTest::newRow("empty") << ""
                           << "Spk" << QStringList() << false;
    QTest::newRow("kind") << "Individual"
                          << "Spk" << QStringList { notType } << false;
    QTest::newRow("type text") << "Individual Loudspeaker"
                               << "Spk" << QStringList { notType } << false;
    QTest::newRow("taken in the group")
        << "Other"
        << "Spk" << QStringList { "Loudspeaker with name Other already exists" } << false;
    // Names have to differ only within the group of individual loudspeakers, so the name of a
    // processor is accepted.
    QTest::newRow("processor's name") << "P1"
                                      << "P1" << QStringList() << true;
}

void TestIndividualSettings::renames()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, texts);
    QFETCH(bool, renamed);
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    // The second loudspeaker is there for the row that types its name; in the other rows it plays
    // no part.
    QVERIFY(system && place("Other", m_models[0], 5.0));
    show("Spk");
    SignalLog log(*m_panel);
    auto* name = child<QLineEdit>(m_panel.get(), "insertObjectName");
    name->setText(typed);
    // QLineEdit does not send this signal on setText, only on Enter or loss of focus, so the test
    // sends it itself.
    emit name->editingFinished();
    QCOMPARE(name->text(), shown);
    QCOMPARE(messages().texts(), texts);
    const QString anchorName = system->GetLoudSpeakerArray()->GetAnchor()->GetName();
    if (renamed) {
        // The signal carries the GUID, which stays the same through a rename, together with the
        // new name.
        QCOMPARE(log.lines, QStringList { "name " + system->GetGUID() + " " + typed });
        QCOMPARE(anchorName, typed);
        QCOMPARE(m_panel->GetLoudSpeakerName(), typed);
    } else {
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(anchorName, QString("Spk"));
    }
}

// Checks that the panel keeps track of the loudspeaker through renames from inside and outside,
// since the layer change at the end still has to reach the same object.
void TestIndividualSettings::renameThenLayerMove()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    show("Spk");
    auto* name = child<QLineEdit>(m_panel.get(), "insertObjectName");
    name->setText("Lead");
    emit name->editingFinished();
    // The main window re-keys the map after the inventory took the name.
    QVERIFY(project()->MoveInventoryNameKeys(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Spk", "Lead"));
    m_panel->lsRename("Lead", "Spk");
    // Another loudspeaker's rename leaves the shown one alone, and so do
    // names the inventory refuses, padded or not.
    m_panel->lsRename("Else", "Someone");
    // These calls do name the shown loudspeaker, so only the check of the new name can turn them
    // down: the kind with blanks around it, the type text, and blanks alone.
    for (const char* refused : { " Individual ", "Individual Loudspeaker", "  " })
        m_panel->lsRename(refused, "Lead");
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetName(), QString("Lead"));
    QCOMPARE(m_panel->GetLoudSpeakerName(), QString("Lead"));
    // An outside rename with padding: the trimmed name is taken.
    QVERIFY(project()->MoveInventoryNameKeys(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Lead", "Main"));
    m_panel->lsRename(" Main ", "Lead");
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetName(), QString("Main"));
    QCOMPARE(m_panel->GetLoudSpeakerName(), QString("Main"));

    SignalLog log(*m_panel);
    const int undo = undoCount();
    // Prepared before the change, because the question about the hidden layer is answered by the
    // scripted handler during the call.
    messages().answers = { ZYN_RESPONSE_YES };
    auto* layers = child<ZynCustomComboBox>(m_panel.get(), "indiLS_layersComboBox");
    layers->setCurrentText("Layer 2");
    // QComboBox sends activated only for a choice by the user, not for setCurrentText, so it is
    // sent by hand with the index just set.
    emit layers->activated(layers->currentIndex());
    QCOMPARE(messages().texts(),
        QStringList { "You are trying to move an object to a hidden layer.\n Do you want to proceed?" });
    // The layer is recorded in three places: the object's own layer, the layer id in the array's
    // data, and the object list of the layer. All three have to agree after the move.
    QCOMPARE(system->GetLayer(), m_hidden);
    QCOMPARE(system->GetLoudSpeakerArray()->GetKindData()->GetLayerId(), m_hidden->GetGUID());
    QCOMPARE(m_hidden->GetObject(system->GetGUID()), system);
    QCOMPARE(log.lines, QStringList { "layer Layer 2" });
    // The whole move is one step for the user to undo, and it stands at the front of the history
    // list.
    QCOMPARE(undoCount(), undo + 1);
    const auto entries
        = ZynActionHistory::GetHistoryEntries(project()->GetActionExecution()->GetHistory().GetUndoList());
    QCOMPARE(entries.front().first, QString("Change object layer"));
}

// The same choice as in renameThenLayerMove, but answered with No: layer, layer id and undo
// history stay as they were, no signal is sent, and the box returns to the old layer.
void TestIndividualSettings::hiddenLayerAnsweredNo()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    ZynLayer* layer = system->GetLayer();
    show("Spk");
    const int undo = undoCount();
    messages().answers = { ZYN_RESPONSE_NO };
    SignalLog log(*m_panel);
    auto* layers = child<ZynCustomComboBox>(m_panel.get(), "indiLS_layersComboBox");
    layers->setCurrentText("Layer 2");
    emit layers->activated(layers->currentIndex());
    // The question has to be asked exactly once; putting the box back must not ask it again.
    QCOMPARE(messages().messages.size(), size_t(1));
    QCOMPARE(system->GetLayer(), layer);
    QCOMPARE(system->GetLoudSpeakerArray()->GetKindData()->GetLayerId(), layer->GetGUID());
    QCOMPARE(undoCount(), undo);
    QCOMPARE(layers->currentText(), QString::fromStdString(layer->GetName()));
    QVERIFY(log.lines.isEmpty());
}

// --- model, processor, electrical -------------------------------------------------------

void TestIndividualSettings::modelChange()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    // Index 1 stands for 115 V, as electricalStatus shows, and comes back as the number in
    // "electrical 1".
    project()->GetSettings()->voltageConsumed = 1;
    show("Spk");
    ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const double before[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    SignalLog log(*m_panel);
    ZynCustomComboBox* models = m_panel->GetModelCombo();

    // Choosing the model that is already set counts as no change, so no signal may follow.
    emit models->activated(models->findText(m_models[0]));
    QVERIFY(log.lines.isEmpty());

    emit models->activated(models->findText(m_models[1]));
    QCOMPARE(array->GetElements()[0].GetModel(), m_models[1]);
    QCOMPARE(array->GetElements()[0].GetOutputChannelName(), QString("ch2"));
    QCOMPARE(models->toolTip(), m_models[1]);
    QCOMPARE(m_panel->GetModelForPreview(), m_models[1]);
    // Only the first two lines are fixed; what follows them is left open.
    QVERIFY(log.lines.mid(0, 2) == QStringList({ "settings 1", "electrical 1" }));
    QCOMPARE(anchor->GetCurrentDraw100(), 4.0);
    QCOMPARE(anchor->GetCurrentDraw115(), 3.5);
    QCOMPARE(anchor->GetCurrentDraw230(), 1.9);
    // The reference point keeps its coordinates.
    TARVEK_COMPARE_NEAR(anchor->GetX(), before[0], 1e-4);
    TARVEK_COMPARE_NEAR(anchor->GetY(), before[1], 1e-4);
    TARVEK_COMPARE_NEAR(anchor->GetZ(), before[2], 1e-4);
    QVERIFY(messages().messages.empty());
}

// Follows the choice of processor and output through a user edit, through renamed outputs and
// through a renamed processor.
void TestIndividualSettings::processorAndChannel()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    show("Spk");
    ZynLoudSpeakerElement& element = system->GetLoudSpeakerArray()->GetElements()[0];
    ZynCustomComboBox* processors = m_panel->GetProcessorCombo();
    ZynCustomComboBox* channels = m_panel->GetChannelCombo();

    // P1 is already chosen when the loudspeaker is shown, and setting the same text again would
    // change nothing. The box is therefore moved away first, before the log is connected.
    processors->setCurrentText("Select Processor");
    SignalLog log(*m_panel);
    processors->setCurrentText("P1");
    QStringList list;
    for (int i = 0; i < channels->count(); ++i)
        list << channels->itemText(i);
    // Only the first three entries are compared, since the processor may have further outputs.
    QCOMPARE(list.mid(0, 3), QStringList({ "Select Channel", "ch1", "ch2" }));
    QCOMPARE(channels->currentText(), QString("Select Channel"));
    QCOMPARE(element.GetProcessorName(), QString("P1"));
    // Choosing a processor drops the former output "ch2": the element then stores the text of the
    // placeholder entry.
    QCOMPARE(element.GetOutputChannelName(), QString("Select Channel"));
    QCOMPARE(log.lines, QStringList({ "settings 1", "settings 1", "channel change" }));

    channels->setCurrentText("ch1");
    QCOMPARE(element.GetOutputChannelName(), QString("ch1"));
    // The user's output renamed: the choice follows it; another rename keeps it.
    ZynOutputChannelMap* outputs = project()->GetSignalProcessor("P1")->GetOutputMap();
    // The label is changed in the project first and the panel is told afterwards, as it refills
    // the box from the project.
    outputs->FindChannel(0)->GetSettings()->SetLabel("Front");
    // The outer key is the processor, the inner pairs lead from the old label to the new one: the
    // chosen "ch1" becomes "Front".
    m_panel->UpdateOutputChannelOptions({ { "P1", { { "ch1", "Front" } } } });
    QCOMPARE(channels->currentText(), QString("Front"));
    outputs->FindChannel(1)->GetSettings()->SetLabel("Back");
    // This rename concerns "ch2", which is not chosen, so the refill has to find "Front" again and
    // keep it.
    m_panel->UpdateOutputChannelOptions({ { "P1", { { "ch2", "Back" } } } });
    QCOMPARE(channels->currentText(), QString("Front"));
    // A processor rename moves the choice; the element is the window's.
    project()->RenameSignalProcessor("Rack", "P1");
    m_panel->UpdateProcessorOptions({ { "P1", "Rack" } });
    QCOMPARE(processors->currentText(), QString("Rack"));
    QCOMPARE(channels->currentText(), QString("Front"));
}

void TestIndividualSettings::electricalStatus()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    // Set before the loudspeaker is shown, because the labels are filled from it at that moment.
    project()->GetSettings()->voltageConsumed = 1;
    show("Spk");
    QCOMPARE(child<QLabel>(m_panel.get(), "indivEcLabel")->text(), QString("Current @ 115 V"));
    QCOMPARE(child<QLabel>(m_panel.get(), "ec_Max")->text(), QString("3.50"));
    // 3.5 plus 30 percent is 3.5 * 1.3 = 4.55; the quantity below stays at 1 in both rows.
    QCOMPARE(child<QLabel>(m_panel.get(), "ec_Max_30")->text(), QString("4.55"));
    QCOMPARE(child<QLabel>(m_panel.get(), "ec_Qty_Total")->text(), QString("1"));
    QCOMPARE(child<QLabel>(m_panel.get(), "ec_Qty_Tot_30")->text(), QString("1"));
    QVERIFY(child<QLabel>(m_panel.get(), "weight")->text().endsWith(" kg"));
    QCOMPARE(child<QLabel>(m_panel.get(), "refPos")->text(), QString("Reference Point Position (m)"));

    // On a hidden layer the values stay empty.
    system->GetLayer()->SetLayerVisibility(false, false, false, std::string());
    // Called directly after the layer is hidden, so the test covers the clearing itself and not
    // what triggers it.
    m_panel->UpdateElectricalStatus();
    for (const char* name : { "ec_Qty_Total", "ec_Qty_Tot_30", "ec_Max", "ec_Max_30", "weight" })
        QVERIFY2(child<QLabel>(m_panel.get(), name)->text().isEmpty(), name);
}

// An express-settings refresh: only the shown loudspeaker's is taken in;
// the boxes show the new placement, the results are cleared only when
// asked, nothing is written back. Another loudspeaker's refresh, or any
// after the panel forgot its own, changes nothing.
void TestIndividualSettings::expressChange()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    ZynSystemObject* other = place("Other", m_models[0], 5.0);
    QVERIFY(system && other);
    ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    auto* y = child<ZynDoubleSpinBox>(m_panel.get(), "yRefPos");
    auto* toe = child<ZynDoubleSpinBox>(m_panel.get(), "toeAngle");
    auto* notes = child<ZynNotesWidget>(m_panel.get(), "notes");
    // Changes the records of "Spk" behind the panel's back, as the express settings would: y on
    // the anchor, the rotation about z in the properties, and the notes.
    auto moveSpk = [&] {
        array->GetAnchor()->SetY(4.0);
        system->GetProperties()->SetRotationZ(30.0f);
        system->SetNotes("Moved");
    };

    show("Other");
    moveSpk();
    // Connected after "Other" is shown and "Spk" is moved, so that only the refresh is logged.
    SignalLog log(*m_panel);
    m_panel->onExpressSettingsChanged(array, false, true);
    QVERIFY2(log.lines.isEmpty(), qPrintable(log.lines.join('|')));
    QCOMPARE(m_panel->GetShownArray(), other->GetLoudSpeakerArray());
    QCOMPARE(m_panel->GetLoudSpeakerName(), QString("Other"));
    QCOMPARE(y->value(), 0.0);
    QCOMPARE(toe->value(), 0.0);
    QVERIFY(notes->text().isEmpty());
    // The boxes still edit "Other".
    child<ZynDoubleSpinBox>(m_panel.get(), "xRefPos")->setValue(6.0);
    QCOMPARE(other->GetLoudSpeakerArray()->GetAnchor()->GetX(), 6.0);
    QCOMPARE(array->GetAnchor()->GetX(), 1.0);

    // Puts "Spk" back to its start, so that the panel first shows zeros and the values below can
    // only come from the refresh.
    array->GetAnchor()->SetY(0.0);
    system->GetProperties()->SetRotationZ(0.0f);
    system->SetNotes(QString());
    show("Spk");
    moveSpk();
    // Drops the lines of the edit of "Other" and of showing "Spk".
    log.lines.clear();
    // The last argument decides whether results are cleared: false sends nothing, and the same
    // call with true further down sends "settings 1".
    m_panel->onExpressSettingsChanged(array, false, false);
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(m_panel->GetShownArray(), array);
    QCOMPARE(y->value(), 4.0);
    QCOMPARE(toe->value(), 30.0);
    QCOMPARE(notes->text(), QString("Moved"));
    // The box shows 30 from the properties while the anchor still has 0, which proves that filling
    // the box did not count as an edit.
    QCOMPARE(array->GetAnchor()->GetToe(), 0.0);
    m_panel->onExpressSettingsChanged(array, false, true);
    QCOMPARE(log.lines, QStringList { "settings 1" });

    m_panel->ClearCurrentObject();
    m_panel->onExpressSettingsChanged(array, false, true);
    QVERIFY(!m_panel->GetShownArray());
    // Still the single line from before: the refresh after ClearCurrentObject added none.
    QCOMPARE(log.lines, QStringList { "settings 1" });
}

// --- forgetting, Tab and the preview ----------------------------------------------------------

void TestIndividualSettings::clearedPanelChangesNothing()
{
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    show("Spk");
    ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    m_panel->ClearCurrentObject();
    QVERIFY(!m_panel->GetShownArray());
    SignalLog log(*m_panel);

    auto* name = child<QLineEdit>(m_panel.get(), "insertObjectName");
    name->setText("Renamed");
    emit name->editingFinished();
    child<ZynDoubleSpinBox>(m_panel.get(), "xRefPos")->setValue(3.0);
    child<ZynDoubleSpinBox>(m_panel.get(), "toeAngle")->setValue(30.0);
    child<QPushButton>(m_panel.get(), "centreLine")->toggle();
    child<ZynNotesWidget>(m_panel.get(), "notes")->setText("note");
    // Sent by hand, so that the handler for edited notes runs for certain.
    emit child<ZynNotesWidget>(m_panel.get(), "notes")->textEdited();
    m_panel->GetProcessorCombo()->setCurrentText("Select Processor");
    m_panel->GetChannelCombo()->setCurrentIndex(0);
    QVERIFY2(log.lines.isEmpty(), qPrintable(log.lines.join('|')));
    // The array was fetched before the panel forgot it and still belongs to the project, so its
    // records can be compared with what place() wrote.
    QCOMPARE(array->GetAnchor()->GetName(), QString("Spk"));
    QCOMPARE(array->GetAnchor()->GetX(), 1.0);
    QCOMPARE(array->GetAnchor()->GetToe(), 0.0);
    QVERIFY(!array->GetAnchor()->IsCenterLine());
    QVERIFY(system->GetNotes().isEmpty());
    QCOMPARE(array->GetElements()[0].GetProcessorName(), QString("P1"));
    QCOMPARE(array->GetElements()[0].GetOutputChannelName(), QString("ch2"));

    // The layer choice still finds the loudspeaker by its name.
    messages().answers = { ZYN_RESPONSE_YES };
    auto* layers = child<ZynCustomComboBox>(m_panel.get(), "indiLS_layersComboBox");
    layers->setCurrentText("Layer 2");
    emit layers->activated(layers->currentIndex());
    QCOMPARE(system->GetLayer(), m_hidden);
    // The layer change has also made the panel take up the loudspeaker again.
    QCOMPARE(m_panel->GetShownArray(), array);
}

// Tab in the toe field has to lead to the header widget and not to the next field in line.
void TestIndividualSettings::tabLeavesThePanField()
{
    auto* toe = child<ZynDoubleSpinBox>(m_panel.get(), "toeAngle");
    m_panel->activateWindow();
    toe->setFocus();
    // For a real key Qt sends ShortcutOverride before KeyPress; both are sent here in that order,
    // so that a filter on either of them is reached.
    QKeyEvent overrideEvent(QEvent::ShortcutOverride, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(toe, &overrideEvent);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(toe, &press);
    // focusWidget() gives the child that holds the focus within the panel, even if the desktop
    // does not make the window active.
    QCOMPARE(m_panel->focusWidget(), child<QWidget>(m_panel.get(), "widget_10"));

    // Entering the panel with the mouse asks for the object-settings tools.
    QSignalSpy tools(m_panel.get(), &ZynIndividualLSObjectSettings::enableToolsForOS);
    QEvent enter(QEvent::Enter);
    // Sent to the central widget and not to the panel itself, as that is the widget the mouse
    // enters.
    QApplication::sendEvent(child<QWidget>(m_panel.get(), "centralwidget"), &enter);
    QCOMPARE(tools.count(), 1);
    QCOMPARE(tools.at(0).at(0).toBool(), true);
}

// With a canvas manager present the panel borrows the shared view, draws a copy of the loudspeaker
// in it and returns the view when it is destroyed.
void TestIndividualSettings::previewInTheBorrowedView()
{
    QMainWindow main;
    // Declared after the main window and so run before that is destroyed, also when a check ends
    // the test early.
    auto guard = qScopeGuard([] { ZynCanvasManager::DeleteInstance(); });
    ZynModelSpaceView* view = openCanvas(main);
    QVERIFY(view);

    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    // The panel was built by init before the canvas manager existed, so it can take over the view
    // only from here on.
    show("Spk");
    QCOMPARE(m_panel->GetPreviewView(), view);
    QVERIFY(m_panel->isAncestorOf(view));
    ZynSystemObject* preview = m_panel->GetPreviewObject();
    QVERIFY(preview && preview != system);
    QVERIFY(view->GetRenderer()->HasViewProp(preview->GetActorList(0).first()));
    // The copy keeps its own records: the project's loudspeaker is untouched.
    QVERIFY(preview->GetLoudSpeakerArray() != system->GetLoudSpeakerArray());

    // An edit rebuilds nothing but moves the copy with the loudspeaker.
    child<ZynDoubleSpinBox>(m_panel.get(), "yRefPos")->setValue(2.0);
    // The same pointer as before: the edit moved the present copy and did not replace it.
    QCOMPARE(m_panel->GetPreviewObject(), preview);
    QCOMPARE(preview->GetLoudSpeakerArray()->GetAnchor()->GetY(), 2.0);
    m_panel->UpdatePreview();
    // UpdatePreview may have replaced the copy, so it is asked from the panel again; the pointer
    // taken earlier must not be used from here on.
    QVERIFY(m_panel->GetPreviewObject());
    m_panel->ClearPreview();
    // ClearPreview takes the copy out of the renderer but does not delete it, so its actor can
    // still be looked up.
    QVERIFY(!view->GetRenderer()->HasViewProp(m_panel->GetPreviewObject()->GetActorList(0).first()));

    // The panel gives the view back when it goes.
    m_panel.reset();
    QVERIFY(!view->parent());
}

// The preview view is shared by the settings panels: while another panel
// holds it, this panel's refreshes leave that panel's props alone.
void TestIndividualSettings::hiddenPanelLeavesTheSharedView()
{
    QMainWindow main;
    auto guard = qScopeGuard([] { ZynCanvasManager::DeleteInstance(); });
    ZynModelSpaceView* view = openCanvas(main);
    QVERIFY(view);
    ZynSystemObject* system = place("Spk", m_models[0], 1.0);
    QVERIFY(system);
    show("Spk");
    QVERIFY(m_panel->isAncestorOf(view));

    // Another panel takes the view and draws its own actor.
    QWidget other;
    auto* layout = new QVBoxLayout(&other);
    // Adding the view to this layout gives it a new parent, so the settings panel is no longer its
    // ancestor.
    layout->addWidget(view);
    // The canvas manager owns the view: out of `other` before it goes.
    auto undock = qScopeGuard([view] { view->setParent(nullptr); });
    // Stands for what the other panel has drawn; a refresh that emptied the renderer would take it
    // away.
    vtkNew<vtkActor> foreign;
    view->GetRenderer()->AddViewProp(foreign);
    m_panel->hide();
    system->GetLoudSpeakerArray()->GetAnchor()->SetY(3.0);
    // The three calls below are the ways a refresh could reach the view: the express change, a
    // rebuild of the preview and a reset of the camera.
    m_panel->onExpressSettingsChanged(system->GetLoudSpeakerArray(), false, true);
    m_panel->UpdatePreview();
    m_panel->ResetPreviewCamera();
    QVERIFY(view->GetRenderer()->HasViewProp(foreign));
    // Only the drawing is held back: the fields of the hidden panel still follow the loudspeaker.
    QCOMPARE(child<ZynDoubleSpinBox>(m_panel.get(), "yRefPos")->value(), 3.0);
}

// Written out instead of using the Qt Test macro, because the surface format VTK needs and the
// sharing of OpenGL contexts have to be set before the application object is made.
int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestIndividualSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_individualsettings.moc"
