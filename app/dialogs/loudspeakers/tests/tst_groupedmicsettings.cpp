// The grouped-microphones panel driven through its real widgets on a group
// of two microphones in a real project: the form, loading, the position
// edit with its undo bracket and both refusals, name, layer and keyboard.
#include "ElementTableDriver.h"
#include "dialogs/loudspeakers/settings/ZynGroupedMicObjectSettings.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "ui_ZynGroupedMicObjectSettings.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>

// Drives a grouped-microphones panel through its child widgets and checks what reaches the
// project's group, the undo history and the panel's signals. The test runner calls init() before a
// test to make a new project and a shown panel, and cleanup() afterwards to destroy both. A test
// that needs a group makes it with group(), loads it by name with updatingValues(), and then
// types, renames or picks a layer. Signal spies and the fixture's list of messages record the
// outcome. The distance unit and the axis limits are shared by the whole process, so they are set
// before a test and put back after it.
Q_DECLARE_METATYPE(ZynObject*)
Q_DECLARE_METATYPE(std::string)

using ElementTableDriver::Child;
using ElementTableDriver::Type;

namespace {

using Panel = ZynGroupedMicObjectSettings;

// setText() does not raise editingFinished, so the signal is emitted by hand to stand for leaving
// the box. Connected slots have run by the time this returns.
void Rename(Panel& panel, const QString& text)
{
    auto* name = Child<QLineEdit>(panel, "microphoneLbl");
    name->setText(text);
    emit name->editingFinished();
}

} // namespace

class TestGroupedMicSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void unknownNameLoadsNothing();
    void position();
    void positionRefusals();
    void rename();
    void layerMove();
    void tabWrapsToTheLabelRow();

private:
    // Gives null when a microphone could not be added or the result is not an assembly, so callers
    // check it before use.
    ZynObjectAssembly* group();
    // Looked up through the current project at each call, because init() replaces the project.
    ZynActionHistory& history() const { return m_project->project()->GetActionExecution()->GetHistory(); }

    std::unique_ptr<PanelProject> m_project;
    // Declared after the project, so that the panel is also destroyed first if the members go down
    // with the test object.
    std::unique_ptr<Panel> m_panel;
    vtkNew<vtkCubeSource> m_cube;
    // Axis limits found at the start of the run, which cleanup() writes back.
    double m_limits[6] = {};
};

void TestGroupedMicSettings::initTestCase()
{
    // The spies store signal arguments as QVariant, so both argument types have to be known to the
    // meta-type system before a spy listens.
    qRegisterMetaType<ZynObject*>();
    qRegisterMetaType<std::string>();
    QVERIFY(PreparePanelServices());
    // A VTK source has no geometry until it is updated. One update serves the whole run, as the
    // cube does not change.
    m_cube->Update();
    ZynModelViewAxisLimits::GetInstance()->GetLimits(m_limits);
}

void TestGroupedMicSettings::init()
{
    m_project = std::make_unique<PanelProject>();
    QVERIFY(m_project->project());
    // Set after the project is made, because making a project resets the units.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // These bounds give the numbers in positionRefusals() their meaning: 150 lies outside, 99.9
    // just inside.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_panel = std::make_unique<Panel>();
    m_panel->show();
}

void TestGroupedMicSettings::cleanup()
{
    // The panel goes first, while the project that its current group came from still exists.
    m_panel.reset();
    m_project.reset();
    // form() leaves the unit in feet, and a failed check can end a test early, so the reset
    // belongs here and not in the tests.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(m_limits);
}

ZynObjectAssembly* TestGroupedMicSettings::group()
{
    ZynProject* project = m_project->project();
    ZynSystemObject* a = AddTestMicrophone(project, "Mic 1", 2.0, m_cube->GetOutput());
    ZynSystemObject* b = AddTestMicrophone(project, "Mic 2", 4.0, m_cube->GetOutput());
    // Grouping is not tried with a missing microphone; the caller's check on null then fails the
    // test.
    if (!a || !b)
        return nullptr;
    return dynamic_cast<ZynObjectAssembly*>(project->GetObjectsAssembly({ a, b }, ZYN_SYSTEM_GROUP_OBJECT));
}

void TestGroupedMicSettings::form()
{
    // The generated form is first set up on a plain widget, which shows the designed defaults
    // before panel code has changed them.
    QWidget bare;
    Ui_ZynGroupedMicObjectSettings form;
    form.setupUi(&bare);
    QCOMPARE(bare.objectName(), QString("ZynGroupedMicObjectSettings"));
    QCOMPARE(bare.size(), QSize(900, 325));
    QCOMPARE(bare.windowTitle(), QString("Form"));
    QCOMPARE(form.label_49->text(), QString("   Grouped Microphones"));
    QCOMPARE(form.microphoneLbl->text(), QString("Grouped Object 1"));
    QVERIFY(form.label_195->text().contains("Grouped Microphones Label"));
    QCOMPARE(form.label->text(), QString("Reference Point Position (m)"));
    // The designed range is far wider than the axis limits, so refusing a position is left to the
    // panel and not to the box.
    for (ZynDoubleSpinBox* box : { form.xValue, form.yValue, form.zValue }) {
        QCOMPARE(box->maximum(), 999999.0);
        QCOMPARE(box->minimum(), -999999.0);
    }
    // The panel: distance boxes without arrows; the enter event.
    Panel& panel = *m_panel;
    auto* x = Child<ZynDoubleSpinBox>(panel, "xValue");
    QCOMPARE(x->unitType(), ZYN_UNIT_DISTANCE);
    QCOMPARE(x->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QSignalSpy tools(&panel, &Panel::enableToolsForOS);
    QWidget* central = Child<QWidget>(panel, "widget");
    QCOMPARE(central->property("name").toString(), QString("CentralWidget"));
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers before it returns, so the spy can be read on the next line without an
    // event loop.
    QApplication::sendEvent(central, &enter);
    QCOMPARE(tools.count(), 1);

    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    // The label is refreshed by this explicit call after the unit changes, and turns from (m) to
    // (ft).
    panel.UpdateUnitLabels();
    QCOMPARE(Child<QLabel>(panel, "label")->text(), QString("Reference Point Position (ft)"));
}

void TestGroupedMicSettings::unknownNameLoadsNothing()
{
    // A real group stands in the project, so the checks below can show that edits in an unloaded
    // panel do not reach it.
    ZynObjectAssembly* assembly = group();
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updatingValues("No such group");
    QVERIFY(!panel.GetCurrentGroup());
    QCOMPARE(Child<QLineEdit>(panel, "microphoneLbl")->text(), QString("Grouped Object 1"));
    QSignalSpy brackets(&panel, &Panel::microphonePropertiesChangedFromObjectSettings);
    // Read before the edits, so that an exact comparison afterwards proves nothing was written.
    const float x = assembly->GetProperties()->GetX();
    Type(Child<ZynDoubleSpinBox>(panel, "xValue"), "7");
    Rename(panel, "Other");
    panel.MicRename("Other");
    QCOMPARE(brackets.count(), 0);
    QCOMPARE(assembly->GetProperties()->GetX(), x);
    QVERIFY(assembly->GetName() != QString("Other"));
}

void TestGroupedMicSettings::position()
{
    ZynProject* project = m_project->project();
    ZynObjectAssembly* assembly = group();
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updatingValues(assembly->GetName());
    QCOMPARE(panel.GetCurrentGroup(), assembly);
    QCOMPARE(Child<QLineEdit>(panel, "microphoneLbl")->text(), assembly->GetName());
    auto* x = Child<ZynDoubleSpinBox>(panel, "xValue");
    // The box shows a rounded number while the model holds a float, hence the tolerance.
    TARVEK_COMPARE_NEAR(x->value(), assembly->GetProperties()->GetX(), 0.01);
    // Forwards the brackets as the main window does.
    connect(&panel, &Panel::microphonePropertiesChangedFromObjectSettings, this,
        [project](const QString& id, bool begin) {
            // The begin signal has the project save the transform before the move, and the end
            // signal has it take in the change. Together they make the one undo step counted
            // below.
            if (begin)
                project->SaveObjectTransform(id, false);
            else
                project->ModifyObject(id, true, true, true, true, false);
        });
    QSignalSpy brackets(&panel, &Panel::microphonePropertiesChangedFromObjectSettings);
    QSignalSpy updated(&panel, &Panel::microphoneUpdated);
    QSignalSpy prediction(&panel, &Panel::MicroPhoneSettingsChanged);
    const QString id = assembly->GetGUID();
    // Making the group may have left entries of its own, so steps are counted from here.
    const int steps = history().GetUndoCount();

    Type(x, "10");
    QCOMPARE(brackets.count(), 2);
    // The order matters: begin (true) has to come before the new position, or the saved transform
    // would already be the new one.
    QCOMPARE(brackets.at(0), QVariantList({ id, true }));
    QCOMPARE(brackets.at(1), QVariantList({ id, false }));
    QCOMPARE(updated.count(), 1);
    // The signal carries the base pointer, so the assembly is cast to the same type before
    // comparing.
    QCOMPARE(updated.first().first().value<ZynObject*>(), static_cast<ZynObject*>(assembly));
    QCOMPARE(assembly->GetProperties()->GetX(), 10.0f);
    QCOMPARE(history().GetUndoCount(), steps + 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_TRANSFORM));
    // Not a prediction microphone group: no settings change.
    QCOMPARE(prediction.count(), 0);

    // From here the group counts as a prediction microphone. The spy stood at 0 after the x edit,
    // so the single signal belongs to the y edit.
    project->SetMicrophonesForPrediction({ assembly->GetName() });
    Type(Child<ZynDoubleSpinBox>(panel, "yValue"), "1");
    QCOMPARE(prediction.count(), 1);
    QCOMPARE(prediction.first().first().toBool(), false);
}

void TestGroupedMicSettings::positionRefusals()
{
    ZynObjectAssembly* assembly = group();
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updatingValues(assembly->GetName());
    QSignalSpy brackets(&panel, &Panel::microphonePropertiesChangedFromObjectSettings);
    auto* z = Child<ZynDoubleSpinBox>(panel, "zValue");
    const float z0 = assembly->GetProperties()->GetZ();
    const int steps = history().GetUndoCount();

    // The point itself outside: nothing sent.
    Type(z, "150");
    // The whole list is compared, so a second warning for the same edit would fail too.
    QCOMPARE(
        m_project->messages.texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    // The point is tested before the bracket opens, so even the begin signal is missing.
    QCOMPARE(brackets.count(), 0);
    TARVEK_COMPARE_NEAR(z->value(), z0, 0.01);

    // Inside, but the group is carried outside: begin only, old z, no entry.
    m_project->messages.messages.clear();
    // 99.9 is under the limit of 100 and passes the point test. The refusal comes later, when the
    // moved group itself reaches past the limit.
    Type(z, "99.9");
    QCOMPARE(
        m_project->messages.texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    // Begin was sent before the move was tried; the missing end marks the move as dropped.
    QCOMPARE(brackets.count(), 1);
    QCOMPARE(brackets.first(), QVariantList({ assembly->GetGUID(), true }));
    TARVEK_COMPARE_NEAR(z->value(), z0, 0.01);
    // Exact comparison: the old z is put back as it was, not recomputed from the rounded box.
    QCOMPARE(assembly->GetProperties()->GetZ(), z0);
    QCOMPARE(history().GetUndoCount(), steps);
}

void TestGroupedMicSettings::rename()
{
    ZynObjectAssembly* assembly = group();
    QVERIFY(assembly);
    const QString name = assembly->GetName();
    Panel& panel = *m_panel;
    panel.updatingValues(name);
    QSignalSpy renamed(&panel, &Panel::microphoneChanged);
    auto* box = Child<QLineEdit>(panel, "microphoneLbl");

    Rename(panel, "Grouped Microphone");
    // Compared character for character, including the leading and doubled spaces.
    QCOMPARE(m_project->messages.texts(),
        QStringList { " Microphone name cannot be the same as  Grouped Microphone type!" });
    QCOMPARE(box->text(), name);
    QCOMPARE(assembly->GetName(), name);
    m_project->messages.messages.clear();
    // Blank after trimming, so the old name returns to the box without a message.
    Rename(panel, "   ");
    QCOMPARE(box->text(), name);
    QVERIFY(m_project->messages.messages.empty());
    // Trims to the name the group already has, so nothing is announced. The count of 0 also covers
    // the two refusals above.
    Rename(panel, QString(" %1 ").arg(name));
    QCOMPARE(renamed.count(), 0);

    Rename(panel, " Audience ");
    QCOMPARE(assembly->GetName(), QString("Audience"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first(), QVariantList({ assembly->GetGUID(), QString("Audience") }));

    // The second argument is the old name. It does not match the shown group, so the call is
    // ignored, while the next call names "Audience" and takes effect.
    panel.MicRename("X", "another group");
    QCOMPARE(assembly->GetName(), QString("Audience"));
    panel.MicRename("Stage", "Audience");
    QCOMPARE(assembly->GetName(), QString("Stage"));
    QCOMPARE(box->text(), QString("Stage"));
}

void TestGroupedMicSettings::layerMove()
{
    ZynProject* project = m_project->project();
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayer* first = layers->GetCurrentLayer();
    ZynLayerDescription plain;
    plain.name = "Second";
    ZynLayer* second = layers->CreateLayer(plain, first->GetName());
    ZynLayerDescription locked;
    locked.name = "Locked";
    locked.locked = true;
    QVERIFY(second && layers->CreateLayer(locked, first->GetName()));
    // Made current again before group() runs, so that the microphones start on the first layer.
    layers->SetCurrentLayer(first);
    ZynObjectAssembly* assembly = group();
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updatingValues(assembly->GetName());
    auto* box = Child<ZynCustomComboBox>(panel, "layersComboBox");
    // A locked layer is not offered as a target.
    QCOMPARE(box->findText("Locked"), -1);
    QCOMPARE(box->currentText(), QString::fromStdString(first->GetName()));
    QSignalSpy moved(&panel, &Panel::ObjectLayerChanged);
    const int steps = history().GetUndoCount();

    // Selecting by text changes the current index, which is what sets off the move.
    box->setCurrentText("Second");
    QCOMPARE(assembly->GetLayer(), second);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().first().value<std::string>(), std::string("Second"));
    QCOMPARE(history().GetUndoCount(), steps + 1);
    QCOMPARE(history().GetUndoList().first()->GetDescription().first, QString("Change object layer"));

    // The emptied box has to be refilled by the press, with the group's own layer selected and the
    // locked one still left out.
    box->clear();
    QTest::mousePress(box, Qt::LeftButton);
    QCOMPARE(box->currentText(), QString("Second"));
    QCOMPARE(box->findText("Locked"), -1);
}

void TestGroupedMicSettings::tabWrapsToTheLabelRow()
{
    ZynObjectAssembly* assembly = group();
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updatingValues(assembly->GetName());
    // Keyboard focus exists only in an active window, so the panel is activated and waited for
    // before the key is sent.
    QApplication::setActiveWindow(&panel);
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    auto* z = Child<ZynDoubleSpinBox>(panel, "zValue");
    z->setFocus();
    QTest::keyClick(z, Qt::Key_Tab);
    // Tab from the z box goes back to the top of the panel instead of leaving it.
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>(panel, "widget_2"));
}

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestGroupedMicSettings)
#include "tst_groupedmicsettings.moc"
