// The express settings tab on its real form, with systems, groups,
// microphones and processors of a real project made from generated speaker
// data: what each selection shows, and the edits typed or picked in the
// form's widgets reaching the model and the signals.
#include "dialogs/loudspeakers/tests/ElementTableDriver.h"
#include "dialogs/loudspeakers/tests/MultipleSettingsFixture.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ScriptedMessageHandler.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "main/ZynItemDelegates.h"
#include "main/ZynNotesWidget.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynMicrophone.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "ui_ZynExpressSettings.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynCheckList.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// QSignalSpy keeps each signal argument as a QVariant, so custom types carried by the tab's
// signals have to be known to Qt's meta-type system. These declarations work together with the
// qRegisterMetaType calls in initTestCase.
Q_DECLARE_METATYPE(ZynObjectAssembly*)
Q_DECLARE_METATYPE(QVector<ZynSystemObject*>)
Q_DECLARE_METATYPE(std::string)

namespace {

using ElementTableDriver::Degrees;
using ElementTableDriver::Type;

// Four equal loudspeaker models, the default element list of place(). The tests rely on the
// length: the splay table then has rows 0 to 3, and the end combo in multiAssign offers "4".
const QStringList kFour { "Test L", "Test L", "Test L", "Test L" };

// Records the pressure-map clearing; draws nothing.
class RecordingCanvas : public ZynCanvasManager
{
public:
    // The object installs itself on construction and uninstalls on destruction, so two must not
    // overlap. If a new one were made while the old one still lived, the old destructor would
    // clear the instance the new one had just set; cleanup() therefore resets m_canvas before the
    // next init().
    RecordingCanvas() { SetInstanceForTesting(this); }
    ~RecordingCanvas() override { SetInstanceForTesting(nullptr); }
    void UpdateScene(bool, bool, bool) override { ++sceneUpdates; }
    // Keeps the argument of each call, so a test can check with one comparison both how often the
    // map was cleared and with which flag.
    void ClearPressureMap(bool reset) override { clears << reset; }
    QList<bool> clears;
    int sceneUpdates = 0;
};

// Height as stored in the model, in metres whatever unit the form shows. Returned as double so
// that it compares directly with literals such as 7.5.
double Z(ZynObject* object)
{
    return object->GetProperties()->GetZ();
}

} // namespace

// Each test places objects in a new project, hands them to a new tab, then acts through the form's
// widgets or a slot of the tab. It checks three sides of an edit: the model, what the form shows
// afterwards, and the signals caught by spies. Project, tab, canvas and message handler last for
// one test, while the window and its form are shared by all of them, so widget state can carry
// over from one test to the next.
class TestExpressSettingsTab : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these three by name: initTestCase runs once before the tests, while init and
    // cleanup run around each test function and around each row of a _data function.
    void initTestCase();
    void init();
    void cleanup();

    void oneSystem_data();
    void oneSystem();
    void severalSystems_data();
    void severalSystems();
    void heightsOfSeveral();
    void lockedLayer();
    void feet();
    void groups();

    void typedHeightMovesBoth();
    void refusedMoveRestores();
    void refusedAgainRunsOnce();
    void centreLineToggleAndTypedPosition();
    void groupedMicrophonesMove();

    void nPointSourceStoredNegated();
    void pointSourceLimit();
    void mirroredPair();
    void multiAssign();
    void groupWithMicrophoneSplay();

    void layerMoveToHiddenLayer();
    void outputs();
    void removedProcessor();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // Places a system in the active project. The default height of 2.0 lies well inside the limits
    // of -100 to 100 that init() sets.
    ZynSystemObject* place(int kind, const QString& name, const QStringList& models = kFour,
        const QList<double>& splays = {}, double z = 2.0)
    {
        return Place(project(), kind, name, models, splays, z, false);
    }
    // The combo box that the view holds for the splay cell of this row. Gives null when the row
    // does not exist, the cell has no widget or the widget is no combo box, so callers must check
    // it.
    QComboBox* splayEditor(int row) const
    {
        return qobject_cast<QComboBox*>(
            m_form.splayTable->indexWidget(m_tab->GetSplayModel()->index(row, ZynSplayModel::Splay)));
    }
    // Null means that the row offers no multi-assign: a plain combo box, no header, or a header
    // that was hidden. isHidden() is used because isVisible() would also be false whenever a
    // parent of the header is not on screen.
    QPushButton* multiAssignButton(int row) const
    {
        auto* combo = qobject_cast<ZynComboBoxWithButton*>(splayEditor(row));
        return combo && combo->header() && !combo->header()->isHidden()
            ? combo->header()->findChild<QPushButton*>()
            : nullptr;
    }
    // Acts as a user choosing an angle from the row's list. Returns false when the row has no
    // editor or the list lacks the angle, so wrap calls in QVERIFY; otherwise a pick that never
    // took place would go unnoticed.
    bool pick(int row, double angle) const
    {
        QComboBox* combo = splayEditor(row);
        const int item = combo ? combo->findText(Degrees(angle)) : -1;
        if (item < 0)
            return false;
        combo->setCurrentIndex(item);
        // setCurrentIndex() changes the item without emitting activated(), which Qt reserves for a
        // choice by the user, so the signal is emitted by hand.
        emit combo->activated(item);
        return true;
    }
    // The angle held by the table model, which is separate from the angle stored in the
    // loudspeaker element. Tests compare both to see that table and system agree after an edit.
    QVariant shownSplay(int row) const
    {
        return m_tab->GetSplayModel()->index(row, ZynSplayModel::Splay).data(Qt::EditRole);
    }

    // The limits found at start-up. They belong to a singleton that init() changes, so cleanup()
    // writes them back after each test.
    double m_limits[6] = {};
    std::unique_ptr<ScriptedMessageHandler> m_messages;
    std::unique_ptr<RecordingCanvas> m_canvas;
    // Owns the widgets that setupUi() creates; m_form merely holds pointers to them.
    QMainWindow m_window;
    Ui_ZynExpressSettings m_form;
    // Declared after the window and the form, so that even without cleanup() it is destroyed
    // first, while the widgets it works on still exist.
    std::unique_ptr<ZynExpressSettingsTab> m_tab;
};

void TestExpressSettingsTab::initTestCase()
{
    // QSignalSpy looks up the argument types when it is constructed, so registration has to come
    // before the first test.
    qRegisterMetaType<ZYN_CHANNEL_SETTINGS>();
    qRegisterMetaType<ZynObjectAssembly*>();
    qRegisterMetaType<QVector<ZynSystemObject*>>();
    qRegisterMetaType<std::string>();
    // A failure here, in initTestCase, makes Qt Test skip all the test functions, as none could
    // work without these services.
    QVERIFY(PreparePanelServices());
    WriteMultipleSettingsProducts();
    m_form.setupUi(&m_window);
    // isVisible() is false for each child of a window that is not shown, so without this the
    // visibility checks on the form could not succeed.
    m_window.show();
    // Must be read before the first init() narrows the limits.
    ZynModelViewAxisLimits::GetInstance()->GetLimits(m_limits);
}

void TestExpressSettingsTab::init()
{
    // Message handler and canvas are installed before the project and the tab exist, so both are
    // already in place for anything these do while being set up.
    m_messages = std::make_unique<ScriptedMessageHandler>();
    m_canvas = std::make_unique<RecordingCanvas>();
    ZynProjectManager::GetInstance()->CreateProject(QString());
    QVERIFY(project());
    project()->CreateDefaultLayer();
    // In metres a typed number equals the stored one, which lets most tests compare without
    // conversion. Only feet() switches the unit.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // The move tests depend on these numbers: a typed height of 500 and an X of 1000 lie outside,
    // heights such as 7.5 inside.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_tab = std::make_unique<ZynExpressSettingsTab>(&m_form);
    // The form outlives the tests; the main window enables an unlocked object's controls.
    m_tab->EnablePositionControls();
    m_tab->EnableMicrophonePosition();
}

void TestExpressSettingsTab::cleanup()
{
    // Runs after a failed test too. The dialog handler goes first because the one in multiAssign
    // captures a local variable by reference, which is gone once the test has returned.
    ZynDialogRunner::setHandlerForTesting({});
    // The tab hands out pointers to the systems it shows, so it is destroyed before the project
    // that holds them is closed.
    m_tab.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_canvas.reset();
    m_messages.reset();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(m_limits);
}

// What one system shows --------------------------------------------------------------------

void TestExpressSettingsTab::oneSystem_data()
{
    // After the kind come the expected caption and three expected states: whether the splay table
    // is visible, whether its row 1 has a multi-assign button, and whether the section plane
    // controls are visible. The button column is read only where splay is true.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("splay");
    QTest::addColumn<bool>("button");
    QTest::addColumn<bool>("sectionPlane");
    QTest::newRow("point source") << kPoint << "Point Source Array System" << true << false << false;
    QTest::newRow("flown") << kFlown << "Flown Loudspeaker System" << true << true << true;
    QTest::newRow("ground stacked") << kGround << "Groundstacked Loudspeaker System" << true << true << true;
    QTest::newRow("individual") << kIndividual << "Individual Loudspeaker" << false << false << false;
    QTest::newRow("gradient") << kGradient << "Gradient Flown Subwoofer Array" << false << false << true;
    QTest::newRow("column") << int(ZYN_INVENTORY_COLUMN_ARRAY) << "VESK Loudspeaker System" << false << false
                            << false;
}

void TestExpressSettingsTab::oneSystem()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(bool, splay);
    QFETCH(bool, button);
    QFETCH(bool, sectionPlane);
    // The column array is built by a helper of its own with a single element, and an individual
    // loudspeaker likewise gets one model. The other kinds get the four of kFour, which is why the
    // row count below is 4.
    ZynSystemObject* system = kind == ZYN_INVENTORY_COLUMN_ARRAY
        ? MakeSystemOfInventoryKind(
            project(), kind, "S", { ZynLoudSpeakerElement("Test L", 0.0, false, {}, {}) })
        : place(kind, "S", kind == kIndividual ? QStringList { "Test L" } : kFour);
    QVERIFY(system);
    // The layer owns the column as it owns the placed kinds.
    if (kind == ZYN_INVENTORY_COLUMN_ARRAY)
        QVERIFY(project()->GetLayerManager()->GetCurrentLayer()->InsertObject(system));
    // The notes are set before the system is shown, because the test expects SetLoudspeaker() to
    // bring them into the form.
    system->SetNotes("hung at the balcony");
    m_tab->SetLoudspeaker(system);

    QCOMPARE(m_form.LSType->text(), caption);
    QCOMPARE(m_form.splayTable->isVisible(), splay);
    QCOMPARE(m_form.sectionPlaneWidget->isVisible(), sectionPlane);
    QVERIFY(m_form.centerSectionWidget->isVisible());
    QVERIFY(!m_form.multCenterWidget->isVisible());
    QCOMPARE(m_form.notes->text(), QString("hung at the balcony"));
    if (splay) {
        QCOMPARE(m_tab->GetSplayModel()->rowCount(), 4);
        QCOMPARE(multiAssignButton(1) != nullptr, button);
    }
    QCOMPARE(m_tab->GetShownSystems(), QVector<ZynSystemObject*> { system });
}

// What several systems show ---------------------------------------------------------------

void TestExpressSettingsTab::severalSystems_data()
{
    // The first system is always flown with four equal elements; the columns describe the second.
    // A rows value of 0 stands for a hidden and empty table, anything above for a visible one of
    // that many rows.
    QTest::addColumn<int>("secondKind");
    QTest::addColumn<QStringList>("secondModels");
    QTest::addColumn<int>("rows");
    QTest::newRow("flown and ground stacked") << kGround << kFour << 0;
    // Same kind as the first system, but with another element list. That alone must be enough to
    // drop the shared splay table.
    QTest::newRow("two flown, other elements") << kFlown << QStringList { "Test L", "Test M" } << 0;
    QTest::newRow("two identical flown") << kFlown << kFour << 4;
}

void TestExpressSettingsTab::severalSystems()
{
    QFETCH(int, secondKind);
    QFETCH(QStringList, secondModels);
    QFETCH(int, rows);
    ZynSystemObject* a = place(kFlown, "A");
    ZynSystemObject* b = place(secondKind, "B", secondModels);
    QVERIFY(a && b);
    m_tab->SetMultipleLoudspeakers({ a, b });

    QCOMPARE(m_form.LSType->text(), QString("Multiple Loudspeakers"));
    QCOMPARE(m_form.splayTable->isVisible(), rows > 0);
    QCOMPARE(m_tab->GetSplayModel()->rowCount(), rows);
    QVERIFY(!m_form.centerSectionWidget->isVisible());
    QVERIFY(m_form.multCenterWidget->isVisible());
    QVERIFY(!m_form.notes->isVisible());
    QVERIFY(!m_form.speakerLayerWidget->isVisible());
    // "None", one item a system, "All".
    QCOMPARE(m_form.centerLineCombo->count(), 4);
}

// A height can be edited for several systems only while they share it: 3.0 and 3.0 give an enabled
// box showing 3.0, while adding a system at 5.0 disables the box and shows 0.
void TestExpressSettingsTab::heightsOfSeveral()
{
    ZynSystemObject* a = place(kFlown, "A", kFour, {}, 3.0);
    ZynSystemObject* b = place(kFlown, "B", kFour, {}, 3.0);
    ZynSystemObject* c = place(kFlown, "C", kFour, {}, 5.0);
    m_tab->SetMultipleLoudspeakers({ a, b });
    QVERIFY(m_form.ZPos->isEnabled());
    QCOMPARE(m_form.ZPos->value(), 3.0);
    // The tab was enabled in init(), so these boxes are off because several systems are shown, not
    // because they started that way.
    for (QDoubleSpinBox* box : { m_form.XPos, m_form.YPos, m_form.XYRot, m_form.YZRot })
        QVERIFY(!box->isEnabled());

    m_tab->SetMultipleLoudspeakers({ a, b, c });
    QVERIFY(!m_form.ZPos->isEnabled());
    QCOMPARE(m_form.ZPos->value(), 0.0);
}

void TestExpressSettingsTab::lockedLayer()
{
    ZynSystemObject* system = place(kFlown, "A");
    system->GetLayer()->SetLocked(true);
    // Starts from disabled controls. Showing a system on a locked layer must leave them so, and
    // after unlocking, SetLoudspeaker() itself must enable the height box, since nothing here
    // calls EnablePositionControls() again.
    m_tab->DisablePositionControls();
    m_tab->SetLoudspeaker(system);
    for (QDoubleSpinBox* box :
        { m_form.XPos, m_form.YPos, m_form.ZPos, m_form.XYRot, m_form.XZRot, m_form.YZRot })
        QVERIFY(!box->isEnabled());
    QVERIFY(!m_form.splayTable->isEnabled());

    system->GetLayer()->SetLocked(false);
    m_tab->SetLoudspeaker(system);
    QVERIFY(m_form.ZPos->isEnabled());
}

void TestExpressSettingsTab::feet()
{
    // Placed while the unit is still metres. Switching to feet must change what is shown but not
    // the stored 3.0.
    ZynSystemObject* a = place(kFlown, "A", kFour, {}, 3.0);
    ZynSystemObject* b = place(kFlown, "B", kFour, {}, 3.0);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    m_tab->UpdateUnitLabels();
    QCOMPARE(m_form.label_91->text(), QString("Position (ft)"));
    QCOMPARE(m_form.label_116->text(), QString("Position (ft)"));
    // Called after the unit change so that the box is filled in feet: 3.0 / 0.3048 is about 9.84.
    // The tolerance of 0.01 leaves room for the rounding of the box.
    m_tab->SetMultipleLoudspeakers({ a, b });
    QVERIFY(m_form.ZPos->isEnabled());
    TARVEK_COMPARE_NEAR(m_form.ZPos->value(), 3.0 / 0.3048, 0.01);

    // A typed height in feet is stored in metres.
    Type(m_form.ZPos, "20");
    // 20 ft times 0.3048 is 6.096 m, for both systems.
    TARVEK_COMPARE_NEAR(Z(a), 20 * 0.3048, 1e-3);
    TARVEK_COMPARE_NEAR(Z(b), 20 * 0.3048, 1e-3);
}

void TestExpressSettingsTab::groups()
{
    // One cube serves as the shape of the boxes and of the microphones. Update() has to run first,
    // as a VTK source has no geometry in its output before that.
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    // Geometry only: no splay table.
    ZynProject* p = project();
    // AddObject() reports an id, so the new object is looked up by it. The caller checks the
    // result for null.
    const auto addBox = [p, &cube](const QString& name, double x) {
        ZynAddObjectRequest box;
        box.type = ZYN_CUBOID;
        box.data = cube->GetOutput();
        box.name = name;
        box.x = x;
        return p->GetObject(p->AddObject(box).id);
    };
    ZynObject* first = addBox("Box", 0.0);
    ZynObject* second = addBox("Box 2", 5.0);
    QVERIFY(first && second);
    ZynObject* geometry = p->GetObjectsAssembly({ first, second }, ZYN_SYSTEM_GROUP_OBJECT);
    QVERIFY(geometry);
    m_tab->on_grouped_object_updated_externally(geometry);
    QCOMPARE(m_form.LSType->text(), QString("Grouped Loudspeakers"));
    QVERIFY(!m_form.splayTable->isVisible());
    QVERIFY(m_form.multSectionWidget->isVisible());

    // Led by a microphone: the microphone boxes show the group.
    ZynSystemObject* m1 = AddTestMicrophone(p, "Mic 1", 2.0, cube->GetOutput());
    ZynSystemObject* m2 = AddTestMicrophone(p, "Mic 2", 4.0, cube->GetOutput());
    QVERIFY(m1 && m2);
    auto* microphones
        = dynamic_cast<ZynObjectAssembly*>(p->GetObjectsAssembly({ m1, m2 }, ZYN_SYSTEM_GROUP_OBJECT));
    QVERIFY(microphones);
    // Emptied on purpose: the geometry group has just written its caption here, and only an empty
    // field can show at the end that the microphone group leaves the caption alone.
    m_form.LSType->clear();
    m_tab->on_grouped_object_updated_externally(microphones);
    QCOMPARE(m_tab->GetShownGroup(), microphones);
    QVERIFY(m_tab->GetShownSystems().isEmpty());
    QCOMPARE(m_form.x_val_Mic->value(), double(microphones->GetProperties()->GetX()));
    QVERIFY(m_form.LSType->text().isEmpty());
}

// Moves -----------------------------------------------------------------------------------

void TestExpressSettingsTab::typedHeightMovesBoth()
{
    ZynSystemObject* a = place(kFlown, "A", kFour, {}, 3.0);
    ZynSystemObject* b = place(kFlown, "B", kFour, {}, 3.0);
    // The two systems differ in X and Y but share the height of 3.0. The shared height keeps the
    // box enabled, and the different X and Y show that a height edit leaves them as they were.
    a->SetPosition(1.0, 2.0, 3.0);
    b->SetPosition(-4.0, 6.0, 3.0);
    m_tab->SetMultipleLoudspeakers({ a, b });
    QSignalSpy brackets(m_tab.get(), &ZynExpressSettingsTab::loudSpeakerPropertiesChanged);
    Type(m_form.ZPos, "7.5");
    QCOMPARE(Z(a), 7.5);
    QCOMPARE(Z(b), 7.5);
    QCOMPARE(a->GetProperties()->GetX(), 1.0f);
    QCOMPARE(b->GetProperties()->GetY(), 6.0f);
    QCOMPARE(a->GetLoudSpeakerArray()->GetAnchor()->GetZ(), 7.5);
    // One begin (true) and one end (false) for each system, in the order A, A, B, B. Index 3 is
    // thus the end of B.
    QCOMPARE(brackets.count(), 4);
    QCOMPARE(brackets.at(3), (QList<QVariant> { b->GetGUID(), false }));
}

void TestExpressSettingsTab::refusedMoveRestores()
{
    ZynSystemObject* system = place(kFlown, "A", kFour, {}, 3.0);
    m_tab->SetLoudspeaker(system);
    QSignalSpy brackets(m_tab.get(), &ZynExpressSettingsTab::loudSpeakerPropertiesChanged);
    QSignalSpy updated(m_tab.get(), &ZynExpressSettingsTab::expressSettingsLoudspeakerUpdated);
    // 500 is above the limit of 100. The model and the box must both return to 3.0, and the
    // bracket stays at its begin signal: neither an end nor an update signal may follow a refused
    // move.
    Type(m_form.ZPos, "500");
    QCOMPARE(Z(system), 3.0);
    QCOMPARE(m_form.ZPos->value(), 3.0);
    QCOMPARE(brackets.count(), 1);
    QCOMPARE(brackets.first(), (QList<QVariant> { system->GetGUID(), true }));
    QCOMPARE(updated.count(), 0);
}

void TestExpressSettingsTab::refusedAgainRunsOnce()
{
    // B already lies outside the limits: every height fails, also the
    // restored one.
    ZynSystemObject* a = place(kFlown, "A", kFour, {}, 3.0);
    ZynSystemObject* b = place(kFlown, "B", kFour, {}, 3.0);
    // 1000 is beyond the X limit of 100. It is written straight into the properties, so B stands
    // outside before the tab shows it, while both heights remain 3.0 and keep the height box
    // enabled.
    b->GetProperties()->SetX(1000.0f);
    m_tab->SetMultipleLoudspeakers({ a, b });
    QSignalSpy brackets(m_tab.get(), &ZynExpressSettingsTab::loudSpeakerPropertiesChanged);
    // The height of 8 is fine for A but fails at B, which gives three signals. Restoring 3.0 fails
    // in the same way and gives three more. A third attempt would make nine, so the count of 6
    // also shows that the retry does not go on endlessly.
    Type(m_form.ZPos, "8");
    // A begin, A end, B begin; once more with the restored height.
    QCOMPARE(brackets.count(), 6);
    QCOMPARE(Z(b), 3.0);
    QCOMPARE(m_form.ZPos->value(), 3.0);
}

void TestExpressSettingsTab::centreLineToggleAndTypedPosition()
{
    ZynSystemObject* system = place(kFlown, "A");
    m_tab->SetLoudspeaker(system);
    // Read instead of assumed, since the form is shared between tests. The check below is that the
    // anchor ends up with the opposite state.
    const bool before = m_form.centerLinesToggle->isChecked();
    QSignalSpy updated(m_tab.get(), &ZynExpressSettingsTab::expressSettingsLoudspeakerUpdated);
    m_form.centerLinesToggle->click();
    QCOMPARE(updated.count(), 1);
    // Going by the tests here, argument 1 is true after a splay edit, as in multiAssign, and
    // argument 2 after a typed position. A centre line toggle sets neither.
    QCOMPARE(updated.last().at(1).toBool(), false);
    QCOMPARE(updated.last().at(2).toBool(), false);
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->IsCenterLine(), !before);

    Type(m_form.XPos, "4");
    QCOMPARE(updated.count(), 2);
    QCOMPARE(updated.last().at(1).toBool(), false);
    QCOMPARE(updated.last().at(2).toBool(), true);
    QCOMPARE(system->GetProperties()->GetX(), 4.0f);
}

void TestExpressSettingsTab::groupedMicrophonesMove()
{
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    ZynSystemObject* m1 = AddTestMicrophone(project(), "Mic 1", 2.0, cube->GetOutput());
    ZynSystemObject* m2 = AddTestMicrophone(project(), "Mic 2", 4.0, cube->GetOutput());
    auto* group = dynamic_cast<ZynObjectAssembly*>(
        project()->GetObjectsAssembly({ m1, m2 }, ZYN_SYSTEM_GROUP_OBJECT));
    QVERIFY(group);
    // Makes the group the shown object, so that the microphone boxes act on it as a whole.
    m_tab->UpdateObjectPosition(group);
    QSignalSpy brackets(m_tab.get(), &ZynExpressSettingsTab::microphonePropertiesChanged);
    QSignalSpy groupUpdates(m_tab.get(), &ZynExpressSettingsTab::expressSettingsGroupedObjUpdated);
    Type(m_form.y_val_Mic, "3");
    // One begin and one end with the GUID of the group, however many microphones are in it.
    QCOMPARE(brackets.count(), 2);
    QCOMPARE(brackets.at(0), (QList<QVariant> { group->GetGUID(), true }));
    QCOMPARE(brackets.at(1), (QList<QVariant> { group->GetGUID(), false }));
    QCOMPARE(groupUpdates.count(), 1);
    QCOMPARE(group->GetProperties()->GetY(), 3.0f);
}

// Splay angles ---------------------------------------------------------------------------

void TestExpressSettingsTab::nPointSourceStoredNegated()
{
    ZynSystemObject* system = place(kNPoint, "N");
    m_tab->SetLoudspeaker(system);
    QSignalSpy models(m_tab.get(), &ZynExpressSettingsTab::updateModel);
    // The slot is called directly with a positive 5.0. For this kind the element must hold the
    // opposite sign, -5.0, whereas the angles picked for a point source are stored as they are.
    m_tab->on_splay_updated(m_tab->GetSplayModel()->index(1, ZynSplayModel::Splay), 5.0, 0);
    QCOMPARE(system->GetLoudSpeakerArray()->GetElements()[1].GetSplayAngle(), -5.0);
    QCOMPARE(models.count(), 1);
    QCOMPARE(models.first(), (QList<QVariant> { true, false }));
}

void TestExpressSettingsTab::pointSourceLimit()
{
    // Ten elements at -30: 300 of the 320 degrees; the total must stay below.
    QStringList models;
    QList<double> splays { 0.0 };
    for (int i = 0; i < 12; ++i)
        models << "Test L";
    for (int i = 1; i < 11; ++i)
        splays << -30.0;
    splays << 0.0;
    // Twelve elements: index 0 at 0, indexes 1 to 10 at -30, and index 11 at 0, which is the one
    // left for the picks below.
    ZynSystemObject* system = place(kPoint, "P", models, splays);
    m_tab->SetLoudspeaker(system);
    // 300 + 10 = 310 is below 320, so the angle is stored without a message.
    QVERIFY(pick(11, -10.0));
    QCOMPARE(system->GetLoudSpeakerArray()->GetElements()[11].GetSplayAngle(), -10.0);
    QVERIFY(m_messages->texts().isEmpty());

    // 300 + 20 = 320 is not below the limit, so it is refused. The combo box has already moved to
    // -20 by then, which is why the value in the table is checked as well as the one in the
    // element.
    QVERIFY(pick(11, -20.0));
    QCOMPARE(m_messages->texts(), QStringList { "Maximum angle exceeded" });
    QCOMPARE(m_messages->messages.front().title, QString());
    QCOMPARE(system->GetLoudSpeakerArray()->GetElements()[11].GetSplayAngle(), -10.0);
    QCOMPARE(shownSplay(11).toDouble(), -10.0);
}

void TestExpressSettingsTab::mirroredPair()
{
    ZynSystemObject* system = place(kPoint, "P");
    ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    anchor->SetAnchorPoint(ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT);
    // With this anchor point, elements 1 and 2 form a pair around the reference: an angle given to
    // element 1 goes with the opposite sign to element 2.
    anchor->SetReferenceIndex(1);
    m_tab->SetLoudspeaker(system);
    // A reference, not a copy, so the checks below see each later edit of the array.
    const auto& elements = system->GetLoudSpeakerArray()->GetElements();
    QVERIFY(pick(1, -10.0));
    QCOMPARE(elements[1].GetSplayAngle(), -10.0);
    QCOMPARE(elements[2].GetSplayAngle(), 10.0);
    QCOMPARE(shownSplay(2).toDouble(), 10.0);

    // The last element mirrors nobody: the pair would lie past the end.
    anchor->SetReferenceIndex(3);
    // Index 3 is the last of four elements, so its partner would be index 4. Element 2 must still
    // hold the 10.0 from the pick above.
    m_tab->assignsplayAngle(system->GetLoudSpeakerArray(), 3, -15.0, 0);
    QCOMPARE(elements[3].GetSplayAngle(), -15.0);
    QCOMPARE(elements[2].GetSplayAngle(), 10.0);
}

void TestExpressSettingsTab::multiAssign()
{
    // A grid and three loudspeakers: the first loudspeaker's angles are its own.
    ZynSystemObject* gridded = place(kFlown, "G", { "Test Grid", "Test L", "Test L", "Test L" });
    m_tab->SetLoudspeaker(gridded);
    int runs = 0;
    // Takes the place of running a dialog, which would otherwise wait for input. It counts its
    // calls, so runs staying at 0 proves that the message came instead of the dialog.
    ZynDialogRunner::setHandlerForTesting([&runs](QDialog&) {
        ++runs;
        return int(QDialog::Rejected);
    });
    // Row 0 is the grid, so row 1 is the first loudspeaker, the one for which multi-assign must be
    // refused.
    QPushButton* button = multiAssignButton(1);
    QVERIFY(button);
    button->click();
    QCOMPARE(runs, 0);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages.front().title, QString("Element with unique angles"));

    // Two identical systems share one splay table, so a single assignment has to reach both of
    // them.
    ZynSystemObject* a = place(kFlown, "A");
    ZynSystemObject* b = place(kFlown, "B");
    m_tab->SetMultipleLoudspeakers({ a, b });
    // Fills in the dialog as a user would. The activated() signals are emitted by hand because
    // setCurrentIndex() does not send them, and the click on the button leaves the result that is
    // returned to the caller.
    ZynDialogRunner::setHandlerForTesting([](QDialog& dialog) {
        auto* angles = dialog.findChild<QComboBox*>("angleCombo");
        auto* start = dialog.findChild<QComboBox*>("startCombo");
        auto* end = dialog.findChild<QComboBox*>("endCombo");
        angles->setCurrentIndex(angles->findText(Degrees(-4)));
        emit angles->activated(angles->currentIndex());
        // The combos count elements from 1: "2" to "4" are indexes 1 to 3, so element 0 keeps its
        // 0.0.
        start->setCurrentIndex(start->findText("2"));
        emit start->activated(start->currentIndex());
        end->setCurrentIndex(end->findText("4"));
        emit end->activated(end->currentIndex());
        QTest::mouseClick(dialog.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        return dialog.result();
    });
    QSignalSpy updated(m_tab.get(), &ZynExpressSettingsTab::expressSettingsLoudspeakerUpdated);
    // Fetched again, because the earlier button belonged to the table of the gridded system.
    QVERIFY(multiAssignButton(1));
    multiAssignButton(1)->click();
    for (ZynSystemObject* system : { a, b }) {
        const auto& elements = system->GetLoudSpeakerArray()->GetElements();
        QCOMPARE(elements[0].GetSplayAngle(), 0.0);
        for (int i = 1; i < 4; ++i)
            QCOMPARE(elements[size_t(i)].GetSplayAngle(), -4.0);
    }
    QCOMPARE(shownSplay(3).toDouble(), -4.0);
    // Six angles change, three in each system, yet the update is reported once.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().at(1).toBool(), true);
    QCOMPARE(updated.first().at(2).toBool(), false);
}

void TestExpressSettingsTab::groupWithMicrophoneSplay()
{
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    ZynSystemObject* flown = place(kFlown, "F");
    ZynSystemObject* microphone = AddTestMicrophone(project(), "Mic 1", 2.0, cube->GetOutput());
    ZynObject* group = project()->GetObjectsAssembly({ flown, microphone }, ZYN_SYSTEM_GROUP_OBJECT);
    QVERIFY(group);
    // The flown system alone supplies the splay table; the microphone in the group must not hide
    // it, unlike the group of plain boxes in groups().
    m_tab->SetGroupedObject(group);
    QVERIFY(m_form.splayTable->isVisible());
    QSignalSpy groupUpdates(m_tab.get(), &ZynExpressSettingsTab::expressSettingsGroupedObjUpdated);
    QVERIFY(pick(2, -6.0));
    QCOMPARE(flown->GetLoudSpeakerArray()->GetElements()[2].GetSplayAngle(), -6.0);
    QCOMPARE(groupUpdates.count(), 1);
    // The same flag as for the splay edit of systems in multiAssign, here on the signal for
    // groups.
    QCOMPARE(groupUpdates.first().at(1).toBool(), true);
}

// Layers ---------------------------------------------------------------------------------

void TestExpressSettingsTab::layerMoveToHiddenLayer()
{
    ZynSystemObject* system = place(kFlown, "A");
    ZynLayerManager* layers = project()->GetLayerManager();
    ZynLayer* home = system->GetLayer();
    QVERIFY(home);
    ZynLayerDescription description;
    description.name = "Rigging";
    // Moving an object to a layer that is not visible makes the tab ask first. The scripted
    // answers below go through both outcomes.
    description.visible = false;
    ZynLayer* hidden = layers->CreateLayer(description, layers->GetCurrentLayerName());
    QVERIFY(hidden);
    m_tab->SetLoudspeaker(system);
    const int item = m_form.speakerLayerCombo->findText("Rigging");
    QVERIFY(item >= 0);
    // Setting up the test may have filled the history already, so later counts are taken relative
    // to this one.
    const int undoSteps = project()->GetActionExecution()->GetHistory().GetUndoCount();
    QSignalSpy layerChanges(m_tab.get(), &ZynExpressSettingsTab::objectLayerChanged);

    // Answering no must undo the choice in the combo box and leave layer, signals and undo history
    // untouched.
    m_messages->answers = { ZYN_RESPONSE_NO };
    m_form.speakerLayerCombo->setCurrentIndex(item);
    emit m_form.speakerLayerCombo->textActivated("Rigging");
    QCOMPARE(system->GetLayer(), home);
    QCOMPARE(m_form.speakerLayerCombo->currentText(), QString::fromStdString(home->GetName()));
    QCOMPARE(layerChanges.count(), 0);
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), undoSteps);

    m_messages->answers = { ZYN_RESPONSE_YES };
    // The refusal has put the combo box back to the home layer, so the item has to be selected
    // again.
    m_form.speakerLayerCombo->setCurrentIndex(item);
    emit m_form.speakerLayerCombo->textActivated("Rigging");
    QCOMPARE(system->GetLayer(), hidden);
    QCOMPARE(layerChanges.count(), 1);
    const ZynActionHistory& history = project()->GetActionExecution()->GetHistory();
    // The whole move is one undo step, and the first entry of the undo list is the newest.
    QCOMPARE(history.GetUndoCount(), undoSteps + 1);
    QCOMPARE(history.GetUndoList().first()->GetDescription().first, QString("Change object layer"));
    QVERIFY(project()->IsModified());
}

// Processor outputs ----------------------------------------------------------------------

void TestExpressSettingsTab::outputs()
{
    ZynDeviceConfigurationSettings* processor = project()->AddSignalProcessor("ALDREN 816", "Rack");
    QVERIFY(processor);
    m_tab->on_processor_updated_externally(processor);
    QCOMPARE(m_form.label_114->text(), QString("Type : ALDREN 816"));
    // The edits below use row 3, so at least four outputs are needed.
    QVERIFY(m_tab->GetProcessorModel()->rowCount() > 3);
    // The spies are created after the processor is shown, so they count only the edits.
    QSignalSpy updates(m_tab.get(), &ZynExpressSettingsTab::expressSettingsProcessorUpdated);
    QSignalSpy predictions(m_tab.get(), &ZynExpressSettingsTab::autoPredict);
    QSignalSpy mutes(m_tab.get(), &ZynExpressSettingsTab::expressSettingsMuteButtonClicked);

    auto* gain = qobject_cast<ZynDoubleSpinBox*>(m_form.processorTable->indexWidget(
        m_tab->GetProcessorModel()->index(3, ZynSimpleProcessorModel::Gain)));
    QVERIFY(gain);
    Type(gain, "-6.5");
    // Row 3 of the table is channel 3 of the output map. The neighbouring channel 2 is checked to
    // stay at 0, which would catch a shifted row.
    QCOMPARE(processor->GetOutputMap()->FindChannel(3)->GetSettings()->GetGain(), -6.5f);
    QCOMPARE(processor->GetOutputMap()->FindChannel(2)->GetSettings()->GetGain(), 0.0f);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.first().at(0).toInt(), 3);
    QCOMPARE(updates.first().at(1).value<ZYN_CHANNEL_SETTINGS>(), ZYN_CHANNEL_GAIN);
    QCOMPARE(predictions.count(), 1);

    // Mute: the pressure map goes only once the processor feeds a loudspeaker.
    const QModelIndex mute = m_tab->GetProcessorModel()->index(3, ZynSimpleProcessorModel::Mute);
    auto* button = qobject_cast<QPushButton*>(m_form.processorTable->indexWidget(mute));
    QVERIFY(button);
    // Nothing is linked to the processor yet, so this click mutes the output but must not clear
    // the pressure map.
    button->click();
    QVERIFY(processor->GetOutputMap()->FindChannel(3)->GetSettings()->GetMuted());
    QCOMPARE(mutes.count(), 1);
    QVERIFY(m_canvas->clears.isEmpty());
    ZynSystemObject* system = place(kFlown, "A");
    auto& elements = system->GetLoudSpeakerArray()->GetElements();
    // A flown system's first row is its grid.
    elements[1].SetProcessorName("Rack");
    // Links the loudspeaker to channel 0, while the button belongs to channel 3. The map must be
    // cleared all the same: what counts is that the processor feeds a loudspeaker, not which
    // output does.
    elements[1].SetOutputChannelName(processor->GetOutputMap()->FindChannel(0)->GetSettings()->GetLabel());
    // The same button as before, so the table must not have replaced it during the first click.
    // This click lifts the mute again.
    button->click();
    QVERIFY(!processor->GetOutputMap()->FindChannel(3)->GetSettings()->GetMuted());
    QCOMPARE(m_canvas->clears, QList<bool> { true });
    QCOMPARE(mutes.count(), 2);
    QCOMPARE(updates.last().at(1).value<ZYN_CHANNEL_SETTINGS>(), ZYN_CHANNEL_MUTE);
}

void TestExpressSettingsTab::removedProcessor()
{
    ZynDeviceConfigurationSettings* processor = project()->AddSignalProcessor("ALDREN 816", "Rack");
    m_tab->on_processor_updated_externally(processor);
    QVERIFY(m_tab->GetProcessorModel()->rowCount() > 0);
    // Taken while the row still exists, to imitate an edit that arrives after its processor has
    // been removed.
    const QModelIndex row = m_tab->GetProcessorModel()->index(1, ZynSimpleProcessorModel::Gain);
    project()->RemoveSignalProcessor("Rack");
    QSignalSpy updates(m_tab.get(), &ZynExpressSettingsTab::expressSettingsProcessorUpdated);
    // The tab has to notice that the processor is gone: no update signal, an emptied table and no
    // current processor.
    m_tab->on_processor_gain_updated(row, -3.0);
    QCOMPARE(updates.count(), 0);
    QCOMPARE(m_tab->GetProcessorModel()->rowCount(), 0);
    QVERIFY(!m_tab->GetCurrentProcessor());
}

// Creates the QApplication before the test object. That order matters because the object has a
// QMainWindow as a member, and no widget can be constructed without an application.
QTEST_MAIN(TestExpressSettingsTab)
#include "tst_expresssettingstab.moc"
