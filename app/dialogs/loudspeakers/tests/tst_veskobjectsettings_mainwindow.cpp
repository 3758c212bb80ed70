// The column settings panel reached from the real main window: a column
// system inserted through the "Insert Loudspeaker" dialog, its
// LoudSpeakerTable row clicked alone shows this panel on "Object Settings"
// with its name and model; a beam update keeps the shared preview's other
// props; a move there is one undo step that undo takes back.
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/tests/VeskPageFixture.h"
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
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
#include <vtkNew.h>
#include <vtkRenderer.h>

#include <cmath>

class TestVeskObjectSettingsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void selectingTheRowShowsThePanel();
};

void TestVeskObjectSettingsMainWindow::initTestCase()
{
    UseProgramLocale();
    QVERIFY(PrepareVeskServices());
}

void TestVeskObjectSettingsMainWindow::selectingTheRowShowsThePanel()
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
        project->GetSettings()->applicationMode = 0;
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);

        ZynLSInsert* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
                dialog = insert;
        }
        QVERIFY(dialog);
        window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
        dialog->findChild<QComboBox*>("pageSwitch")->setCurrentText("VESK Loudspeaker System");
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        ZynSystemLoudSpeakerArray* array
            = project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).value("VESK Loudspeaker 1");
        QVERIFY(array);

        // Built without parent; the page takes it when it is shown.
        ZynVESKLSObjectSettings* panel = nullptr;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* found = qobject_cast<ZynVESKLSObjectSettings*>(widget))
                panel = found;
        }
        QVERIFY(panel);
        QTableView* table = window.findChild<QTableView*>("LoudSpeakerTable");
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QModelIndex row = table->model()->index(0, 0);
        table->scrollTo(row);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(row).center());
        QCOMPARE(window.GetForm()->comboBoxSwitch->currentText(), QString("VESK Loudspeaker 1"));

        // The one selected row puts this panel alone on "Object Settings".
        QVERIFY(window.GetObjectSettingsPage()->isAncestorOf(panel));
        QVERIFY(!panel->isHidden());
        QCOMPARE(panel->GetCurrentLoudspeaker(), array);
        QCOMPARE(panel->findChild<QLineEdit*>("insertObjectName")->text(), QString("VESK Loudspeaker 1"));
        QCOMPARE(panel->GetModelCombo()->currentText(), QString("VESK 32"));
        QVERIFY(panel->GetPreviewCopy());
        QVERIFY(panel->isAncestorOf(panel->GetPreviewView()));

        // A processor's beam change redraws the beams only: what else the
        // shared preview view holds stays.
        vtkRenderer* renderer = panel->GetPreviewView()->GetRenderer();
        vtkNew<vtkActor> foreign;
        renderer->AddActor(foreign);
        window.UpdateVESKBeamLines("VESK Loudspeaker 1");
        QVERIFY(renderer->GetActors()->IsItemPresent(foreign));
        QVERIFY(panel->GetPreviewCopy());
        renderer->RemoveActor(foreign);

        // A move through the main window's bracket is one "Transform" step.
        ZynActionHistory& history = project->GetActionExecution()->GetHistory();
        const int undo = history.GetUndoCount();
        const double x = array->GetAnchor()->GetX();
        panel->findChild<ZynDoubleSpinBox*>("xRefPos")->setValue(x + 2.0);
        QCOMPARE(array->GetAnchor()->GetX(), x + 2.0);
        QCOMPARE(history.GetUndoCount(), undo + 1);
        QCOMPARE(history.GetUndoList().first()->GetType(), int(ZYN_ACTION_TRANSFORM));
        QVERIFY(project->Undo());
        QVERIFY2(std::abs(array->GetAnchor()->GetX() - x) < 1e-4,
            qPrintable(QString::number(array->GetAnchor()->GetX())));
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestVeskObjectSettingsMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_veskobjectsettings_mainwindow.moc"
