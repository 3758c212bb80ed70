// The ground-stacked insert page reached from the real main window: the
// Loudspeaker System command, "Groundstacked Loudspeaker System", Apply gives
// one inventory row and the new system picked. The inserted system picked in
// the loudspeaker inventory table shows the ground-stacked object-settings
// panel on "Object Settings", with its preview copy in the object-settings
// preview view.
#include "GroundStackedFixture.h"
#include "MainWindowInsertPage.h"

#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynLayerDescription.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynInventoryModel.h"
#include "panels/models/ZynLoudSpeakerModel.h"
#include "ui_ZynGroundStackedLSObjectSettings.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableView>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <cmath>

namespace {

// Camera direction about the vertical axis, in degrees.
double CameraAngle(vtkRenderer* renderer)
{
    vtkCamera* camera = renderer->GetActiveCamera();
    const double* position = camera->GetPosition();
    const double* focal = camera->GetFocalPoint();
    return std::atan2(position[1] - focal[1], position[0] - focal[0]) * 180.0 / M_PI;
}

bool Shows(vtkRenderer* renderer, ZynSystemObject* object)
{
    return !object->GetActorList(0).isEmpty()
        && renderer->GetViewProps()->IsItemPresent(object->GetActorList(0).first());
}

} // namespace

class TestGroundStackedMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void applyFromTheMainWindow();
    void pickedSystemShowsItsPanelAndPreview();
    void panelEditsAreUndoableAndFollowRenames();
    void electricalQuantityCountsTheLoudspeakers();
};

void TestGroundStackedMainWindow::initTestCase()
{
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    QVERIFY(PrepareGroundStackServices());
}

void TestGroundStackedMainWindow::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    ZynGroundStackedLSInsert::ResetStateForTesting();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

void TestGroundStackedMainWindow::cleanup()
{
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestGroundStackedMainWindow::applyFromTheMainWindow()
{
    ScriptedMessages messages;
    {
        ZynHomePage window;
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        ZynLSInsert* dialog = OpenInsertPage(window, "Groundstacked Loudspeaker System");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(qobject_cast<ZynGroundStackedLSInsert*>(dialog->GetCurrentPage()));
        QCOMPARE(dialog->findChild<QLineEdit*>("insertObjectName")->text(),
            QString("Ground Stacked Loudspeaker System 1"));

        QTest::mouseClick(dialog->findChild<QPushButton*>("applyBtn"), Qt::LeftButton);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
        QVERIFY(dialog->isVisible());
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY).size(), 1);
        QCOMPARE(window.findChild<QTableView*>("LoudSpeakerTable")->model()->rowCount(), 1);
        ZynSystemLoudSpeakerArray* array = project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY)
                                               .value("Ground Stacked Loudspeaker System 1");
        QVERIFY(array && array->GetSystemObject());
        QCOMPARE(project->GetPickedObjectIds(), QList<QString>({ array->GetSystemObject()->GetGUID() }));

        // The rigging report button reaches the page: it asks for the file.
        QStringList captions;
        ZynFileChooser::SetHandlerForTesting([&captions](const ZynFileChooser::Request& request) {
            captions << request.caption;
            return QString();
        });
        auto* report = dialog->findChild<QPushButton*>("riggingReportBtn");
        QVERIFY(report->isVisible());
        QTest::mouseClick(report, Qt::LeftButton);
        ZynFileChooser::SetHandlerForTesting({});
        QCOMPARE(captions, QStringList("Export Options"));

        // OK rewrites the same system and closes the dialog.
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY).size(), 1);
        QVERIFY(!project->GetPreviewObject(ZynProject::GroundStackedPreview));
        QVERIFY(!groundStackedLSApplied);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
    }
}

void TestGroundStackedMainWindow::pickedSystemShowsItsPanelAndPreview()
{
    ScriptedMessages messages;
    {
        ZynHomePage window;
        window.resize(1600, 900);
        window.show();
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        ZynLSInsert* dialog = OpenInsertPage(window, "Groundstacked Loudspeaker System");
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
        const QString name("Ground Stacked Loudspeaker System 1");
        ZynSystemLoudSpeakerArray* array
            = project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY).value(name);
        QVERIFY(array && array->GetSystemObject());
        ZynSystemObject* system = array->GetSystemObject();

        auto* table = window.findChild<QTableView*>("LoudSpeakerTable");
        PickInventoryRow(window, *project, 0);
        auto* panel = FindPanel<ZynGroundStackedLSObjectSettings>();
        QVERIFY(panel);
        QVERIFY(!panel->isHidden());
        QVERIFY(window.GetObjectSettingsPage()->isAncestorOf(panel));
        QCOMPARE(panel->GetForm()->insertObjectName->text(), name);
        QCOMPARE(panel->GetCurrentArray(), array);

        // A rename in the inventory table reaches the bound panel.
        const QString id = system->GetGUID();
        window.GetInventoryModel()->RenameItemById(id, "Stage Left Subs");
        window.onLoudSpeakerTableItemRenamed(table->model()->index(0, 0), name);
        QCOMPARE(array->GetAnchor()->GetName(), QString("Stage Left Subs"));
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY).value("Stage Left Subs"), array);

        // Preview: the view sits in the panel and shows one copy at a time.
        ZynModelSpaceView* view = ZynCanvasWindows::Instance()->GetPreview("PreviewForObjectSettings");
        QVERIFY(view && panel->isAncestorOf(view));
        vtkRenderer* renderer = view->GetRenderer();
        ZynSystemObject* first = panel->GetPreviewObject();
        QVERIFY(first && first != system);
        QVERIFY(Shows(renderer, first));
        QVERIFY(first->GetActorList(0).first() != system->GetActorList(0).value(0));
        panel->UpdatePreview();
        ZynSystemObject* copy = panel->GetPreviewObject();
        QVERIFY(copy);
        QVERIFY(Shows(renderer, copy));
        const int shown = renderer->GetViewProps()->GetNumberOfItems();
        panel->UpdatePreview();
        QCOMPARE(renderer->GetViewProps()->GetNumberOfItems(), shown);
        copy = panel->GetPreviewObject();
        QVERIFY(copy->HasFixedReferencePosition());
        double fixed[3];
        double reference[3];
        copy->GetFixedReferencePosition(fixed);
        system->GetReferencePosition(reference);
        for (int axis = 0; axis < 3; ++axis)
            QCOMPARE(fixed[axis], reference[axis]);

        // A toe edit is recorded by the project, which refreshes the bound
        // panel: the copy it showed is replaced by a fresh one, alone in the
        // view.
        panel->GetForm()->toeAngle->setValue(30.0);
        copy = panel->GetPreviewObject();
        QVERIFY(copy);
        QVERIFY(Shows(renderer, copy));
        QCOMPARE(renderer->GetViewProps()->GetNumberOfItems(), shown);

        // Side views look along the toe angle plus or minus 90 degrees.
        QTest::mouseClick(panel->GetForm()->leftSideView, Qt::LeftButton);
        TARVEK_COMPARE_NEAR(CameraAngle(renderer), 120.0, 1e-6);
        QTest::mouseClick(panel->GetForm()->rightSideView, Qt::LeftButton);
        TARVEK_COMPARE_NEAR(CameraAngle(renderer), -60.0, 1e-6);

        // Clearing removes the copy's actors and keeps the copy.
        panel->ClearPreview();
        QVERIFY(!Shows(renderer, copy));
        QCOMPARE(panel->GetPreviewObject(), copy);

        // Shown by another panel, the shared view keeps what it shows when
        // the hidden bound system changes.
        QWidget* holder = view->parentWidget();
        QWidget other;
        view->setParent(&other);
        vtkNew<vtkActor> shownElsewhere;
        renderer->AddViewProp(shownElsewhere);
        panel->onExpressSettingsChanged(array, false, true);
        const bool kept = renderer->HasViewProp(shownElsewhere);
        view->setParent(holder);
        QVERIFY(kept);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
    }
}

// In the panel of a picked system: an x edit moves it, one undo step puts it
// back and a redo moves it again; after a rename in the panel a layer choice
// still moves the system.
void TestGroundStackedMainWindow::panelEditsAreUndoableAndFollowRenames()
{
    ScriptedMessages messages;
    {
        ZynHomePage window;
        window.resize(1600, 900);
        window.show();
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        ZynLayerDescription description;
        description.name = "Balcony";
        QVERIFY(project->GetLayerManager()->CreateLayer(description, std::string()));
        ZynLSInsert* dialog = OpenInsertPage(window, "Groundstacked Loudspeaker System");
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        ZynSystemLoudSpeakerArray* array = project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY)
                                               .value("Ground Stacked Loudspeaker System 1");
        QVERIFY(array && array->GetSystemObject());
        ZynSystemObject* system = array->GetSystemObject();
        PickInventoryRow(window, *project, 0);
        auto* panel = FindPanel<ZynGroundStackedLSObjectSettings>();
        QVERIFY(panel && panel->GetCurrentArray() == array);
        double before[3];
        system->GetPosition(before);
        const double anchorX = array->GetAnchor()->GetX();

        // One change of the field (typing would move it once per key).
        panel->GetForm()->xRefPos->setValue(anchorX + 2.5);
        double moved[3];
        system->GetPosition(moved);
        TARVEK_COMPARE_NEAR(moved[0] - before[0], 2.5, 1e-4);
        TARVEK_COMPARE_NEAR(array->GetAnchor()->GetX() - anchorX, 2.5, 1e-4);

        double movedBounds[6];
        system->GetTransformedOutput()->GetBounds(movedBounds);
        // The window's Undo and Redo commands: the history step, then the
        // refresh of the shown panel (a write-back of its fields).
        auto* undo = window.findChild<QAction*>("actionUndo");
        auto* redo = window.findChild<QAction*>("actionRedo");
        QVERIFY(undo && redo && undo->isEnabled());
        undo->trigger();
        double undone[3], undoneBounds[6];
        system->GetPosition(undone);
        system->GetTransformedOutput()->GetBounds(undoneBounds);
        QVERIFY2(qAbs(undoneBounds[0] - movedBounds[0] + 2.5) < 1e-3,
            qPrintable(QString::number(undoneBounds[0])));
        TARVEK_COMPARE_NEAR(undone[0], before[0], 1e-4);
        TARVEK_COMPARE_NEAR(array->GetAnchor()->GetX(), anchorX, 1e-4);
        TARVEK_COMPARE_NEAR(panel->GetForm()->xRefPos->value(), anchorX, 1e-4);
        QVERIFY(redo->isEnabled());
        redo->trigger();
        system->GetPosition(moved);
        TARVEK_COMPARE_NEAR(moved[0] - before[0], 2.5, 1e-4);
        TARVEK_COMPARE_NEAR(array->GetAnchor()->GetX() - anchorX, 2.5, 1e-4);
        // Undo and Redo end the tool and clear the selection: the row is
        // picked again and the Object Settings page raised.
        PickInventoryRow(window, *project, 0);
        window.objectSettingsShortcut();
        QVERIFY(panel->isVisible() && panel->GetCurrentArray() == array);
        TARVEK_COMPARE_NEAR(panel->GetForm()->xRefPos->value() - anchorX, 2.5, 1e-4);

        // Renamed in the panel, then moved to another layer.
        QLineEdit* name = panel->GetForm()->insertObjectName;
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "Stage Left Subs");
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY).value("Stage Left Subs"), array);
        QComboBox* layers = panel->GetForm()->layersComboBox;
        const int balcony = layers->findText("Balcony");
        QVERIFY(balcony >= 0);
        layers->setFocus();
        while (layers->currentIndex() != balcony)
            QTest::keyClick(layers, layers->currentIndex() < balcony ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(system->GetLayer(), project->GetLayerManager()->GetLayerByName("Balcony"));
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
    }
}

// The Electrical Consumption Qty of a stack counts its loudspeakers, as its
// current does, on the insert page and in Object Settings: the stack's
// rigging accessory is no loudspeaker.
void TestGroundStackedMainWindow::electricalQuantityCountsTheLoudspeakers()
{
    ScriptedMessages messages;
    {
        ZynHomePage window;
        window.resize(1600, 900);
        window.show();
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        ZynLSInsert* dialog = OpenInsertPage(window, "Groundstacked Loudspeaker System");
        QVERIFY(dialog);
        auto* page = qobject_cast<ZynGroundStackedLSInsert*>(dialog->GetCurrentPage());
        QVERIFY(page);
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(page->GetInsertWidget()->findChild<QPushButton*>("insertElementGroundStackLS"),
                Qt::LeftButton);
        const ZynLoudSpeakerModel& model = page->GetElementModel();
        int loudspeakers = 0, accessories = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString name
                = model.index(row, ZynLoudSpeakerModel::Column::Model).data(Qt::EditRole).toString();
            const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(name);
            QVERIFY2(constraints, qPrintable(name));
            (constraints->IsGrid() ? accessories : loudspeakers) += 1;
        }
        QVERIFY(loudspeakers > 1 && accessories > 0);
        const QString expected = QString::number(loudspeakers);
        QCOMPARE(page->GetInsertWidget()->findChild<QLabel*>("ecCountTotal")->text(), expected);
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);

        PickInventoryRow(window, *project, 0);
        auto* panel = FindPanel<ZynGroundStackedLSObjectSettings>();
        QVERIFY(panel && !panel->isHidden());
        QCOMPARE(panel->findChild<QLabel*>("ecCountTotal")->text(), expected);
        QCOMPARE(panel->findChild<QLabel*>("ecCountTotal_30Percent")->text(), expected);
    }
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestGroundStackedMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groundstacked_mainwindow.moc"
