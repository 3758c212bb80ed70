// The N-point-source settings panel in the real main window, on an X
// display: choosing the system's inventory row and "Object Settings" shows
// the panel with the system, its preview copy drawn in the shared preview
// view; clearing the preview takes the copy's actors out; a rename in the
// panel reaches the inventory and the project's map, and a later layer move
// still finds the system.
#include "NPointSourceSettingsFixture.h"

#include "dialogs/loudspeakers/insert/ZynNPointSourceGridCells.h"
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"
#include "main/ZynHomePage.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <vtkActor.h>
#include <vtkRenderer.h>

namespace {

bool InView(ZynModelSpaceView* view, ZynObject* object)
{
    const auto& actors = object->GetActorList(0);
    if (actors.isEmpty())
        return false;
    for (const auto& actor : actors)
        if (!view->GetRenderer()->HasViewProp(actor))
            return false;
    return true;
}

} // namespace

class TestNPointSourceSettingsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void selectingTheRowShowsThePanel();
};

void TestNPointSourceSettingsMainWindow::initTestCase()
{
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    QVERIFY(PrepareNPointSourceServices());
}

void TestNPointSourceSettingsMainWindow::selectingTheRowShowsThePanel()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ScriptedMessages messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynLayer* layer = project->GetLayerManager()->GetCurrentLayer();
    QVERIFY(layer);
    ZynNPointSourceLoudSpeakerArray* array = PlaceNPointSource(project, layer, "Delays");
    QVERIFY(array);
    window.LoadInventoryFromProject();
    window.show();
    messages.messages.clear();

    QTableView* table = window.GetForm()->LoudSpeakerTable;
    QCOMPARE(table->model()->rowCount(), 1);
    table->selectRow(0);
    window.GetForm()->comboBoxSwitch->setCurrentText("Delays");
    QCOMPARE(window.GetForm()->comboBoxSwitch->currentText(), QString("Delays"));
    auto* panel = window.findChild<ZynNPointSourceLSObjectSettings*>();
    QVERIFY(!panel || !panel->isVisible());
    QTest::mouseClick(window.findChild<QPushButton*>("LSAdvancedSettingsButton"), Qt::LeftButton);

    panel = window.findChild<ZynNPointSourceLSObjectSettings*>();
    QVERIFY(panel);
    // Shown on the raised "Object Settings" page.
    QVERIFY(panel->isVisible());
    QVERIFY(window.GetObjectSettingsPage()->isAncestorOf(panel));
    QCOMPARE(panel->GetEditedArray(), array);
    QCOMPARE(panel->findChild<QLineEdit*>("insertObjectName")->text(), QString("Delays"));

    // The preview copy in the shared view, then taken out of it.
    ZynModelSpaceView* view = ZynCanvasWindows::Instance()->GetPreview("PreviewForObjectSettings");
    QVERIFY(view);
    QVERIFY(panel->isAncestorOf(view));
    ZynSystemObject* preview = panel->GetPreviewObject();
    QVERIFY(preview);
    QVERIFY(preview != array->GetSystemObject());
    QVERIFY(InView(view, preview));
    panel->ClearPreview();
    QVERIFY(preview->GetActorList(0).size() > 0);
    for (const auto& actor : preview->GetActorList(0))
        QVERIFY(!view->GetRenderer()->HasViewProp(actor));

    // A rename reaches the inventory and the map; the layer move finds it.
    auto* name = panel->findChild<QLineEdit*>("insertObjectName");
    name->setText("Fills");
    emit name->editingFinished();
    QCOMPARE(table->model()->index(0, 0).data().toString(), QString("Fills"));
    QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).value("Fills"),
        static_cast<ZynSystemLoudSpeakerArray*>(array));
    QCOMPARE(array->GetAnchor()->GetName(), QString("Fills"));
    QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));

    ZynLayerDescription second;
    second.name = "Stage";
    ZynLayer* stage = project->GetLayerManager()->CreateLayer(second, layer->GetName());
    QVERIFY(stage);
    auto* layers = panel->findChild<QComboBox*>("layersComboBox");
    panel->updateLayersList();
    const int index = layers->findText("Stage");
    QVERIFY(index >= 0);
    layers->setCurrentIndex(index);
    emit layers->activated(index);
    QCOMPARE(array->GetSystemObject()->GetLayer(), stage);

    // Grid edits reach the placed system and the preview copy at once.
    auto* grid = panel->findChild<QTableWidget*>("systemElements_tableWidget");
    QComboBox* plate = ZynNPointSourceGrid::RoleCombo(grid, 0, 3, ZynNPointSourceGrid::kTopCluster);
    Pick(plate, "GROL70-K7");
    QCOMPARE(array->GetElements().at(1).GetModel(), QString("GROL70-K7"));
    QCOMPARE(array->GetElements().at(1).GetSplayAngleText(), QString("40°"));
    QTest::mouseClick(panel->findChild<QPushButton*>("addColumnButton"), Qt::LeftButton);
    QCOMPARE(array->GetElements().size(), size_t(4));
    ZynSystemLoudSpeakerArray* copy = panel->GetPreviewObject()->GetLoudSpeakerArray();
    QVERIFY(copy && copy != array);
    QCOMPARE(copy->GetElements().size(), size_t(4));
    QCOMPARE(copy->GetElements().at(3).GetModel(), QString("GROL70-K7"));
    QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
}

QTEST_MAIN(TestNPointSourceSettingsMainWindow)
#include "tst_npointsourcesettings_mainwindow.moc"
