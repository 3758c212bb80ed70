// The individual loudspeaker panel in the real main window: the
// loudspeaker's inventory row picked shows the panel on "Object Settings"; a
// move is one undo step; a rename in the panel reaches the inventory and the
// project's map, so a layer move right after it still finds the loudspeaker.
// Edits in the loudspeaker settings panels leave the project modified.
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"

#include "common/ZynUnitManager.h"
#include "main/ZynHomePage.h"
#include "main/ZynNotesWidget.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/tests/SystemFixture.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableView>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <functional>

// Runs the real main window against a project holding placed loudspeakers, drives the settings
// panels as a user would, and reads the results back from the model. Two of the tests place one
// individual loudspeaker, list it in the inventory and pick its row, which gives them the panel
// they edit. The third fills the panels directly through the window's panel calls and watches the
// project's modified flag. The tests share process-wide state, namely the open projects, units,
// axis limits and screen width, so each one starts from closed projects and builds its own window.
class TestIndividualSettingsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pickedRowShowsThePanel();
    void panelEditsMarkTheProject();
    void cutForgetsTheShownLoudspeaker();
};

namespace {

// The individual loudspeaker "Fill" placed at (1, 0, 2) m on the current
// layer and listed in the inventory; null when the set-up fails.
ZynIndividualLoudSpeakerArray* PlaceFill(ZynHomePage& window, ZynProject* project)
{
    // Limits and unit are global and are set after the window has made its project, since a new
    // project resets the units. The range of 100 either way leaves room for the start position and
    // for the later moves to y = 3 and x = 7.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynProductNames products;
    products.GetObjFileNames();
    const QString model = products.GetIndividualProducts().value(0);
    if (model.isEmpty())
        return nullptr;
    ZynLayer* layer = project->GetLayerManager()->GetCurrentLayer();
    if (!layer)
        return nullptr;
    // The array enters the project before AddLoudSpeaker runs, and its system object is asked for
    // only after that call has succeeded.
    auto* array = new ZynIndividualLoudSpeakerArray(
        std::make_unique<ZynSystemLoudSpeakerAnchor>("Fill", QString(), 1, 0, 2, 0, 0, 0, false, true, 0, 0),
        std::make_unique<ZynIndividualArrayData>(false, layer->GetGUID()),
        { { model, 0.0, false, "Select Processor", "Select Channel" } }, {});
    project->InsertIndividualArray(array);
    // These coordinates and the name "Fill" repeat those of the anchor above; change both places
    // together, or array and placed loudspeaker disagree.
    const double position[3] = { 1.0, 0.0, 2.0 }, rotation[3] = { 0.0, 0.0, 0.0 };
    bool addToLayer = true;
    if (!project->AddLoudSpeaker(position, rotation, { model }, { 0.0 }, layer->GetName(), true, "Fill",
            false, { true }, 0, 0, 0, {}, false, 0, 4, false, addToLayer, false, false))
        return nullptr;
    ZynSystemObject* system = array->GetSystemObject();
    if (!system)
        return nullptr;
    // The inventory row is added by hand here and carries the system's GUID. PickFirstRow depends
    // on this row being the first in the table.
    window.AddLoudSpeakerToInventory("Fill", system->GetGUID(), true, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    return array;
}

// Picks the inventory's first loudspeaker row alone, as a click does, and
// returns the individual loudspeaker panel.
ZynIndividualLSObjectSettings* PickFirstRow(ZynHomePage& window)
{
    auto* table = window.findChild<QTableView*>("LoudSpeakerTable");
    if (!table)
        return nullptr;
    table->clearSelection();
    table->selectRow(0);
    // selectRow() changes the selection but sends no clicked signal, so it is emitted here for the
    // slots that listen for a click.
    emit table->clicked(table->model()->index(0, 0));
    return window.findChild<ZynIndividualLSObjectSettings*>();
}

} // namespace

void TestIndividualSettingsMainWindow::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions.
    QVERIFY(PreparePanelServices());
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
}

void TestIndividualSettingsMainWindow::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // A fixed width keeps the window from depending on the screen of the machine. It has to be set
    // before a test constructs its window.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

void TestIndividualSettingsMainWindow::cleanup()
{
    // Qt Test calls this after a failed test too, so the fixed width never leaks into the next
    // one.
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestIndividualSettingsMainWindow::pickedRowShowsThePanel()
{
    {
        // Declared before the window, and so destroyed after it: the message script is still there
        // while the window closes.
        ScriptedMessages messages;
        ZynHomePage window;
        ZynProject* project = window.GetActiveProject();
        QVERIFY(project);
        ZynIndividualLoudSpeakerArray* array = PlaceFill(window, project);
        QVERIFY(array);
        ZynSystemObject* system = array->GetSystemObject();
        // The target of the layer move at the end, which finds it by this name in the panel's
        // combo box.
        ZynLayerDescription second;
        second.name = "Stage";
        QVERIFY(project->GetLayerManager()->CreateLayer(second, std::string()));
        messages.messages.clear(); // the start-up notices

        auto* table = window.findChild<QTableView*>("LoudSpeakerTable");
        QVERIFY(table);
        // The row picked alone opens the panel.
        auto* panel = PickFirstRow(window);
        QVERIFY(panel);
        QVERIFY(window.GetObjectSettingsPage()->isAncestorOf(panel));
        // isHidden() rather than isVisible(): the window is never shown, so isVisible() would be
        // false even for an opened panel.
        QVERIFY(!panel->isHidden());
        QCOMPARE(panel->GetShownArray(), array);
        QCOMPARE(panel->findChild<QLineEdit*>("insertObjectName")->text(), QString("Fill"));

        // A move through the panel is one undo step.
        const int undo = project->GetActionExecution()->GetHistory().GetUndoCount();
        panel->findChild<ZynDoubleSpinBox*>("yRefPos")->setValue(3.0);
        QCOMPARE(array->GetAnchor()->GetY(), 3.0);
        QCOMPARE(project->GetActionExecution()->GetHistory().GetUndoCount(), undo + 1);
        // The edit has to reach both the array's anchor and the placed system; the system's value
        // is compared with a small tolerance.
        TARVEK_COMPARE_NEAR(system->GetProperties()->y, 3.0, 1e-5);
        panel->findChild<ZynDoubleSpinBox*>("toeAngle")->setValue(30.0);
        QCOMPARE(array->GetAnchor()->GetToe(), 30.0);
        TARVEK_COMPARE_NEAR(system->GetProperties()->GetRotationZ(), 30.0f, 1e-3f);
        // Turning the loudspeaker must not undo or shift the move just made.
        TARVEK_COMPARE_NEAR(system->GetProperties()->y, 3.0, 1e-5);
        QCOMPARE(project->GetActionExecution()->GetHistory().GetUndoCount(), undo + 2);

        // A rename reaches the inventory and re-keys the map.
        auto* name = panel->findChild<QLineEdit*>("insertObjectName");
        name->setText("Lead");
        // setText() does not send editingFinished, which otherwise follows Enter or loss of focus.
        emit name->editingFinished();
        QCOMPARE(table->model()->index(0, 0).data().toString(), QString("Lead"));
        // A missing key would give a null pointer here, and comparing with the old pointer also
        // shows that the rename kept the same array.
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value("Lead"), array);
        QCOMPARE(panel->GetLoudSpeakerName(), QString("Lead"));

        auto* layers = panel->findChild<ZynCustomComboBox*>("indiLS_layersComboBox");
        layers->setCurrentText("Stage");
        // Qt sends activated only for a user's choice, not for setCurrentText().
        emit layers->activated(layers->currentIndex());
        QCOMPARE(QString::fromStdString(system->GetLayer()->GetName()), QString("Stage"));
        // Covers everything since the list was cleared; on failure the message texts are printed.
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
    }
}

// Notes, centre line and reference point write into the loudspeaker without
// a move: each must leave the project modified, so that closing asks. Filling
// a panel and edits during a project load change nothing.
void TestIndividualSettingsMainWindow::panelEditsMarkTheProject()
{
    {
        ScriptedMessages messages;
        ZynHomePage window;
        ZynProject* project = window.GetActiveProject();
        QVERIFY(project);
        ZynProductNames products;
        products.GetObjFileNames();
        const QString model = products.GetIndividualProducts().value(0);
        const std::vector<ZynLoudSpeakerElement> elements { { model, 0.0, false, "Select Processor",
            "Select Channel" } };
        const struct
        {
            int kind;
            const char* name;
        } systems[] = { { ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Fill" },
            { ZYN_INVENTORY_COLUMN_ARRAY, "Column" }, { ZYN_INVENTORY_POINT_SOURCE_ARRAY, "Point" } };
        ZynLayer* layer = project->GetLayerManager()->GetCurrentLayer();
        QVERIFY(layer);
        for (const auto& system : systems) {
            ZynSystemObject* object = MakeSystemOfInventoryKind(project, system.kind, system.name, elements);
            QVERIFY(object);
            layer->InsertObject(object);
        }
        auto notes = [](QWidget* panel) {
            auto* widget = panel->findChild<ZynNotesWidget*>("notes");
            widget->setText("Rigged by the house crew");
            emit widget->textEdited();
        };
        auto centreLine = [](QWidget* panel) { panel->findChild<QAbstractButton*>("centreLine")->toggle(); };
        auto referencePoint = [](QWidget* panel) {
            auto* points = panel->findChild<QComboBox*>("referencePointComboBox");
            // Always lands on another index, so each application is a real change: from 0 it goes
            // to 1, and the next time from 1 to 2.
            points->setCurrentIndex(points->currentIndex() == 1 ? 2 : 1);
        };
        const struct
        {
            int kind;
            const char* name;
            const char* edit;
            std::function<void(QWidget*)> apply;
        } rows[] = {
            { ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Fill", "notes", notes },
            { ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Fill", "centre line", centreLine },
            { ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Fill", "reference point", referencePoint },
            { ZYN_INVENTORY_COLUMN_ARRAY, "Column", "notes", notes },
            { ZYN_INVENTORY_COLUMN_ARRAY, "Column", "centre line", centreLine },
            { ZYN_INVENTORY_POINT_SOURCE_ARRAY, "Point", "notes", notes },
            { ZYN_INVENTORY_POINT_SOURCE_ARRAY, "Point", "centre line", centreLine },
        };
        ZynPanelCalls& calls = window.PanelCalls();
        for (const auto& row : rows) {
            const QString what = QStringLiteral("%1: %2").arg(row.name, row.edit);
            QWidget* panel = calls.PanelWidget(row.kind);
            QVERIFY2(panel, qPrintable(what));
            panel->show();
            // The previous row left the project modified, so the flag is reset before the fill is
            // checked.
            project->SetModified(false);
            calls.LoadObject(row.kind, row.name, false);
            QVERIFY2(!project->IsModified(), qPrintable(what + " (filled)"));
            // The same edit is applied twice: first under the loading flag, where it must leave
            // the project unmodified, then without it, where it must mark the project.
            window.SetProjectLoadingForTesting(true);
            row.apply(panel);
            window.SetProjectLoadingForTesting(false);
            QVERIFY2(!project->IsModified(), qPrintable(what + " (loading)"));
            row.apply(panel);
            QVERIFY2(project->IsModified(), qPrintable(what));
        }
        // Clears the three kinds loaded above while window and project still exist.
        for (int kind : { int(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER), int(ZYN_INVENTORY_COLUMN_ARRAY),
                 int(ZYN_INVENTORY_POINT_SOURCE_ARRAY) })
            calls.ClearCurrentObject(kind);
    }
}

// Cut deletes the picked loudspeaker: the panel showing it must let go of
// it, so that a later edit in the panel touches no freed object.
void TestIndividualSettingsMainWindow::cutForgetsTheShownLoudspeaker()
{
    {
        ScriptedMessages messages;
        ZynHomePage window;
        ZynProject* project = window.GetActiveProject();
        QVERIFY(project);
        ZynIndividualLoudSpeakerArray* array = PlaceFill(window, project);
        QVERIFY(array);
        messages.messages.clear(); // the start-up notices
        auto* panel = PickFirstRow(window);
        QVERIFY(panel);
        // Makes sure the panel held the array before the cut, so that the null afterwards proves
        // something.
        QCOMPARE(panel->GetShownArray(), array);

        auto* cut = window.findChild<QAction*>("action_Cut");
        QVERIFY(cut);
        // A disabled action ignores trigger(), so the pick must have left Cut enabled. After this
        // line the local array pointer must not be followed; the checks go by name and through the
        // panel.
        cut->trigger();
        QVERIFY(!project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).contains("Fill"));
        QVERIFY(!panel->GetShownArray());
        // An edit with nothing shown must be harmless and must not bring an array back.
        panel->findChild<ZynDoubleSpinBox*>("xRefPos")->setValue(7.0);
        QVERIFY(!panel->GetShownArray());
    }
}
int main(int argc, char** argv)
{
    // The default surface format and the context sharing attribute must both be set before the
    // QApplication is constructed, or the VTK widgets may get an unsuitable OpenGL context.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestIndividualSettingsMainWindow test;
    // The exit code is the number of failed tests, so 0 means success.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_individualsettings_mainwindow.moc"
