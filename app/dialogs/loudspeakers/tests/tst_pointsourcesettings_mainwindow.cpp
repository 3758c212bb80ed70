// The point-source object-settings panel in the real main window: a system
// inserted through the insert dialog and then picked in the loudspeaker
// inventory shows this panel on "Object Settings" with its name, the shared
// preview view inside the panel drawing the panel's copy of the system.
#include "dialogs/loudspeakers/insert/tests/PointSourceInsertFixture.h"
#include "dialogs/loudspeakers/settings/ZynPointSourceLSObjectSettings.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableView>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkRenderer.h>

class TestPointSourceSettingsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pickedSystemShowsThePanel();
};

void TestPointSourceSettingsMainWindow::initTestCase()
{
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    QVERIFY(PreparePointSourceServices());
}

void TestPointSourceSettingsMainWindow::pickedSystemShowsThePanel()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    FakeMessageHandler messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        ZynHomePage window;
        window.show();
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        ZynLSInsert* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
                dialog = insert;
        }
        QVERIFY(dialog);
        window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
        auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
        kinds->setCurrentIndex(kinds->findText("Point Source Array System"));
        dialog->findChild<QLineEdit*>("insertObjectName")->setText("PS 1");
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        ZynSystemLoudSpeakerArray* array
            = project->GetArrayMap(ZYN_INVENTORY_POINT_SOURCE_ARRAY).value("PS 1");
        QVERIFY(array && array->GetSystemObject());

        auto* table = window.findChild<QTableView*>("LoudSpeakerTable");
        table->clearSelection();
        // A click on the row: the view selects it, then reports the click.
        table->selectRow(0);
        emit table->clicked(table->model()->index(0, 0));
        // Its advanced settings in the express settings open "Object Settings".
        auto* advanced = window.findChild<QPushButton*>("LSAdvancedSettingsButton");
        QVERIFY(advanced);
        advanced->click();
        auto* panel = window.findChild<ZynPointSourceLSObjectSettings*>();
        QVERIFY(panel);
        QWidget* page = panel->parentWidget();
        while (page && page->windowTitle() != "Object Settings")
            page = page->parentWidget();
        QVERIFY(page);
        QVERIFY(panel->isVisible());
        QCOMPARE(static_cast<ZynSystemLoudSpeakerArray*>(panel->GetEditedArray()), array);
        QCOMPARE(panel->findChild<QLineEdit*>("insertObjectName")->text(), QString("PS 1"));

        // The shared view sits in the panel and draws the panel's copy.
        ZynModelSpaceView* view = panel->GetPreviewView();
        QVERIFY(view);
        QVERIFY(panel->isAncestorOf(view));
        QVERIFY(panel->GetPreviewCopy());
        QVERIFY(panel->GetPreviewCopy() != array->GetSystemObject());
        vtkActorCollection* actors = view->GetRenderer()->GetActors();
        const QList<vtkSmartPointer<vtkActor>>& copyActors = panel->GetPreviewCopy()->GetActorList(4);
        QVERIFY(!copyActors.isEmpty());
        for (const auto& actor : copyActors)
            QVERIFY(actors->IsItemPresent(actor));

        // A moved system reads as a loudspeaker in the undo list.
        auto* x = panel->findChild<ZynDoubleSpinBox*>("xRefPos");
        x->setValue(x->value() + 1.0);
        ZynActionHistory& history = project->GetActionExecution()->GetHistory();
        QVERIFY(history.GetUndoCount() > 0);
        QCOMPARE(history.GetUndoList().first()->GetDescription().first, QString("Transform Loudspeaker"));

        // An undo moved the system to another layer: the copy and the combo follow.
        ZynLayerDescription description;
        description.name = "Stage";
        ZynLayerManager* layers = project->GetLayerManager();
        ZynLayer* stage = layers->CreateLayer(description, std::string());
        QVERIFY(stage);
        panel->updateLayersList();
        ZynSystemObject* system = array->GetSystemObject();
        layers->MoveObjectToLayer(system, system->GetLayer(), stage);
        panel->RefreshAfterUndo();
        QCOMPARE(panel->GetPreviewCopy()->GetLayer(), stage);
        QCOMPARE(panel->findChild<QComboBox*>("layersComboBox")->currentText(), QString("Stage"));

        // The edits above rebuilt the copy: its actors of now are the ones taken out.
        const QList<vtkSmartPointer<vtkActor>> shownActors = panel->GetPreviewCopy()->GetActorList(4);
        QVERIFY(!shownActors.isEmpty());
        panel->ClearPreview();
        for (const auto& actor : shownActors)
            QVERIFY(!actors->IsItemPresent(actor));
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPointSourceSettingsMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pointsourcesettings_mainwindow.moc"
