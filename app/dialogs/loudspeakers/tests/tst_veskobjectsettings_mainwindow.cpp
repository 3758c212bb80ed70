// The column settings panel reached from the real main window: a column
// system inserted through the "Insert Loudspeaker" dialog, its
// LoudSpeakerTable row clicked alone shows this panel on "Object Settings"
// with its name and model; a beam update keeps the shared preview's other
// props; a move there is one undo step that undo takes back.
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/tests/VeskPageFixture.h"
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "ui_ZynHomePage.h"
#include "view3d/windows/ZynModelSpaceView.h"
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

namespace {

// The column panel of the window's system, shown as a click on its row of
// the loudspeaker table shows it.
ZynVESKLSObjectSettings* ShowColumnPanel(ZynHomePage& window)
{
    ZynVESKLSObjectSettings* panel = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* found = qobject_cast<ZynVESKLSObjectSettings*>(widget))
            panel = found;
    }
    QTableView* table = window.findChild<QTableView*>("LoudSpeakerTable");
    const QModelIndex row = table->model()->index(0, 0);
    table->scrollTo(row);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(row).center());
    return panel;
}

// The column system "VESK Loudspeaker 1" from the "Insert Loudspeaker"
// dialog's column page, with its defaults.
ZynSystemLoudSpeakerArray* InsertColumnSystem(ZynHomePage& window, ZynProject* project)
{
    ZynLSInsert* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
            dialog = insert;
    }
    if (!dialog)
        return nullptr;
    window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
    dialog->findChild<QComboBox*>("pageSwitch")->setCurrentText("VESK Loudspeaker System");
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    return project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).value("VESK Loudspeaker 1");
}

// The types of the processors that the inventory's processor table lists
// under a name (the column system bears the same name).
QStringList ListedProcessorTypes(ZynHomePage& window, const QString& name)
{
    QStringList types;
    const QAbstractItemModel* table = window.GetProcessorInventoryModel();
    for (int row = 0; row < table->rowCount(); ++row) {
        const QModelIndex item = table->index(row, 0);
        if (item.data().toString() == name)
            types << item.data(ZynInventoryModel::SubType).toString();
    }
    return types;
}

} // namespace

class TestVeskObjectSettingsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void selectingTheRowShowsThePanel();
    void modelChangeReplacesItsProcessor();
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

        ZynSystemLoudSpeakerArray* array = InsertColumnSystem(window, project);
        QVERIFY(array);

        // Built without parent; the page takes it when it is shown.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ZynVESKLSObjectSettings* panel = ShowColumnPanel(window);
        QVERIFY(panel);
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

// Another model chosen in the column panel: the system's own processor is
// replaced by one of the new model's type under the same name. A processor
// of another family that bears the system's name is the user's and stays.
void TestVeskObjectSettingsMainWindow::modelChangeReplacesItsProcessor()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    FakeMessageHandler messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        ZynHomePage window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        // The column page is offered in the development mode.
        project->GetSettings()->applicationMode = 0;
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
        const QString name = QStringLiteral("VESK Loudspeaker 1");
        QVERIFY(InsertColumnSystem(window, project));
        QCOMPARE(project->GetSignalProcessor(name)->GetDeviceType(), QString("VESK 32"));
        ZynVESKLSObjectSettings* panel = ShowColumnPanel(window);
        QVERIFY(panel && !panel->isHidden());
        ZynCustomComboBox* models = panel->GetModelCombo();
        QCOMPARE(models->currentText(), QString("VESK 32"));
        const int veskType = models->findText("VESK 64");
        QVERIFY(veskType > 0);

        // The model list moves on by keyboard, as a user steps through it.
        models->setFocus();
        while (models->currentIndex() < veskType)
            QTest::keyClick(models, Qt::Key_Down);
        QCOMPARE(models->currentText(), QString("VESK 64"));
        QCOMPARE(project->GetSignalProcessor(name)->GetDeviceType(), QString("VESK 64"));
        QCOMPARE(ListedProcessorTypes(window, name), QStringList { "VESK 64" });
        // Listed once in the processor window: the old one went.
        QCOMPARE(window.GetProcessorSettings()->GetProcessorCount(), 1);

        window.RemoveVeskProcessor(name);
        window.onInsertSignalProcessor(QStringLiteral("ALDREN 816"), name);
        QCOMPARE(ListedProcessorTypes(window, name), QStringList { "ALDREN 816" });
        ShowColumnPanel(window);
        models->setFocus();
        QTest::keyClick(models, Qt::Key_Up);
        QCOMPARE(models->currentText(), QString("VESK 32"));
        QCOMPARE(project->GetSignalProcessor(name)->GetDeviceType(), QString("ALDREN 816"));
        QCOMPARE(ListedProcessorTypes(window, name), QStringList { "ALDREN 816" });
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
